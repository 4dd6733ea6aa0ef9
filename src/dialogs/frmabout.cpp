/*
 * Builds the About dialog from design coordinates in twips, fills its title and version in
 * Form_Load, and paints a drawn background under the controls. OK closes it. The address label
 * opens a mail link through the platform's browser. The system information button looks up the
 * tool's path in the registry through GetKeyValue and starts it through the platform's launcher.
 * Failures of either action end in a message box from the platform.
 */
#include "frmabout.h"

#include "aboutartwork.h"
#include "identity/messages.h"
#include "identity/programidentity.h"
#include "controls/clicklabel.h"
#include "controls/colourvalue.h"
#include "controls/controlcolours.h"
#include "controls/accessibletree.h"
#include "controls/designfonts.h"
#include "controls/enterkey.h"
#include "controls/focusframe.h"
#include "controls/graphicalcontrols.h"
#include "controls/linecontrol.h"
#include "controls/textfit.h"
#include "controls/twips.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// Only marked here, under the frmAbout context that tr() uses in this class, and translated where
// the labels are built.
const char *const description = QT_TRANSLATE_NOOP(
    "frmAbout", "    感谢您使用Vantro（Listweave)，本软件可将分散在不同路径中的多个文件统计归纳出一个超文本文件，"
                "通过新生成的超文本文件可方便地查看以上您选择的多个文件。");
const char *const creditLine = QT_TRANSLATE_NOOP("frmAbout", "Listweave 开发组 编写");
const QString sysInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString sysInfoLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
// The byte size of the buffer GetKeyValue reads into; the size the query hands back is then taken
// as the number of bytes filled.
constexpr quint32 valueBufferSize = 1024;

QLabel *label(QWidget *parent, const QString &text, QRect geometry, ColourValue colour)
{
    auto *control = new QLabel(text, parent);
    control->setGeometry(geometry);
    setForeColor(control, colour);
    return control;
}

QPushButton *button(QWidget *parent, const QString &caption, QRect geometry)
{
    auto *control = new QPushButton(caption, parent);
    control->setGeometry(geometry);
    return control;
}

// The general formatting of a "&h" text: the hexadecimal number in decimal where it is one.
QString formattedHexText(const QString &hexDigits)
{
    bool ok = false;
    const qulonglong value = hexDigits.toULongLong(&ok, 16);
    // For example "1234" gives 4660; text that is empty, not hexadecimal or too large for 64 bits
    // keeps its "&h" form.
    return ok ? QString::number(value) : QStringLiteral("&h") + hexDigits;
}

} // namespace

frmAbout::frmAbout(const Platform &platform)
    // A tool window has no button in the task bar.
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_platform(platform)
    , m_background(AboutArtwork::background())
{
    installAccessibleTree();
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose); // Qt lets tool windows end the run; this one keeps it going
    // Placed at 343, 89 with a 382 × 237 client area, then locked at that size.
    setGeometry(QRect(twipsPoint(5145, 1335), twipsRect(0, 0, 5730, 3555).size()));
    setFixedSize(size());
    setBackColor(this, 0x00FFFFC0);

    cmdOK = button(this, tr("确定"), twipsRect(4125, 2625, 1500, 345));
    cmdOK->setDefault(true);
    picIcon = new QLabel(this);
    picIcon->setPixmap(AboutArtwork::icon());
    // The icon label takes the pixmap's own 56 × 53 size rather than a twips size.
    picIcon->setGeometry(QRect(twipsPoint(120, 120), picIcon->pixmap().size()));
    cmdSysInfo = button(this, tr("系统信息(&S)..."), twipsRect(4140, 3075, 1485, 345));
    lblDescription = label(this, tr(description), twipsRect(1050, 1125, 4125, 1170), 0x00000000);
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTitle = label(this, QString(), twipsRect(120, 1200, 795, 360), 0x00800080);
    lblTitle->setFont(designFont(QStringLiteral("楷体_GB2312"), 10.5));
    // At 80, 52 and 15 pixels high, the version ends above the 72-pixel band's lower edge, as the
    // banner at 80, 16 does.
    lblVersion = label(this, QString(), twipsRect(1200, 780, 3885, 225), 0x0000FF00);
    Label4 = label(this, tr(creditLine), twipsRect(120, 2760, 3855, 255), 0x00FF0000);
    Label4->setFont(designFont(QStringLiteral("楷体_GB2312"), 12));
    Label3 = new ClickLabel(contactAddress, this);
    Label3->setGeometry(twipsRect(1200, 3000, 1575, 255));
    setForeColor(Label3, 0x00C00000);
    QFont linkFont = designFont(QStringLiteral("宋体"), 10.5, true);
    linkFont.setItalic(true);
    linkFont.setUnderline(true);
    Label3->setFont(linkFont);
    Label3->setCursor(AboutArtwork::linkCursor());
    Label1 = label(this, QStringLiteral("Vantro Listweave　"), twipsRect(1200, 240, 4335, 495), 0x0000FFFF);
    Label1->setFont(designFont(QStringLiteral("楷体_GB2312"), 15, true));
    auto *line0 = new LineControl(twipsPoint(120, 2400), twipsPoint(5669, 2400), toQColor(0x00800080), 2, this);
    auto *line1 = new LineControl(twipsPoint(90, 2400), twipsPoint(5654, 2400), toQColor(0x00808080), 1, this);
    for (QWidget *decoration : std::initializer_list<QWidget *>{picIcon, line0, line1})
        hideFromScreenReaders(decoration);
    placeBeneathWindowedControls({lblDescription, lblTitle, lblVersion, Label4, Label3, Label1, line0, line1});

    setTabOrder(cmdOK, cmdSysInfo);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
    connect(Label3, &ClickLabel::Click, this, &frmAbout::Label3_Click);
    // Form_Load fills the title and version first: fitTextsInto skips labels whose text is empty,
    // so fitting earlier would leave them unfitted.
    Form_Load();
    fitTextsInto(this);
    pressButtonsWithEnter(this);
    new FocusFrame(this);
}

void frmAbout::Form_Load()
{
    setWindowTitle(tr("关于 %1").arg(applicationTitle));
    lblVersion->setText(tr("版本 %1.%2.%3")
                            .arg(LISTWEAVE_VERSION_MAJOR)
                            .arg(LISTWEAVE_VERSION_MINOR)
                            .arg(LISTWEAVE_VERSION_PATCH));
    lblTitle->setText(applicationTitle);
}

void frmAbout::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The background is 707 × 470, larger than the window, so only its top-left part shows.
    painter.drawPixmap(0, 0, m_background);
}

void frmAbout::cmdOK_Click()
{
    close();
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo();
}

void frmAbout::Label3_Click()
{
    // The address goes into a mailto link; when nothing takes it, a warning names the address
    // instead.
    if (!m_platform.browser.navigate(QUrl(QStringLiteral("mailto:") + contactAddress)))
        m_platform.messages.show(this, Message::noMailProgram(contactAddress), MessageBoxes::Warning,
                                 Message::errorTitle());
}

void frmAbout::StartSysInfo()
{
    QString path;
    try { // a value without data ends the search at once, as any failure here does
        // First the tool's PATH value; only if that is missing, the tools location key plus
        // MSINFO32.EXE, which must then name an ordinary file.
        bool found = GetKeyValue(Registry::HKEY_LOCAL_MACHINE, sysInfoKey, QStringLiteral("PATH"), path);
        if (!found && GetKeyValue(Registry::HKEY_LOCAL_MACHINE, sysInfoLocationKey, QStringLiteral("MSINFO"), path)) {
            path += QStringLiteral("\\MSINFO32.EXE");
            found = m_platform.launcher.isOrdinaryFile(path);
        }
        // A path found but not started falls through to the same message as a path not found.
        if (found && m_platform.launcher.start(path))
            return;
    } catch (const RegistryValueError &) {
    }
    // Reached on every failure, including a value without data.
    m_platform.messages.show(this, Message::sysInfoUnavailable(), MessageBoxes::Plain, QString());
}

bool frmAbout::GetKeyValue(quint32 KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal)
{
    Registry &registry = m_platform.registry;
    Registry::Handle key = 0;
    // Reading needs read access only, so users who may not change these keys still get the tool.
    if (registry.RegOpenKeyEx(KeyRoot, KeyName, Registry::KEY_READ, &key) != Registry::ERROR_SUCCESS) {
        KeyVal.clear();
        return false;
    }
    QByteArray buffer(valueBufferSize, '\0');
    quint32 type = 0;
    quint32 size = valueBufferSize;
    if (registry.RegQueryValueEx(key, SubKeyRef, &type, buffer.data(), &size) != Registry::ERROR_SUCCESS) {
        KeyVal.clear();
        // Once opened, the key is closed on each way out, before the throw below.
        registry.RegCloseKey(key);
        return false;
    }
    registry.RegCloseKey(key);
    if (size == 0)
        throw RegistryValueError("registry value without data");
    // Only the bytes the query reported are kept, and one trailing NUL of a stored string is
    // dropped.
    QByteArray text = buffer.left(size);
    if (text.endsWith('\0'))
        text.chop(1);
    // Only text values are stored on this system; a number is read as a Windows build reads one.
    if (type == Registry::REG_SZ) {
        KeyVal = QString::fromLocal8Bit(text);
    } else if (type == Registry::REG_DWORD) {
        QString hexDigits = KeyVal;
        // The bytes are taken last to first as uppercase hexadecimal, after KeyVal's current text:
        // with KeyVal empty, bytes 34 12 give "1234", read as 4660.
        for (auto c = text.crbegin(); c != text.crend(); ++c)
            hexDigits += QString::number(uchar(*c), 16).toUpper();
        KeyVal = formattedHexText(hexDigits);
    }
    // Types other than these two leave KeyVal as it was and still return true.
    return true;
}

#include "moc_frmabout.cpp"
