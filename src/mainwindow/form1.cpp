/*
 * Builds the main window: a drive, folder and file browser on the left, the list of chosen files
 * on the right, and the page's style options below, each wired to a click or change handler. A
 * DocumentBinding maps those controls to a PageDocument. Generate reads that document, asks for a
 * file name through CommonDialog1, and writes either a Classic page directly or a Modern page on a
 * background pool under a progress dialog. Pages read back from disk, through the Open shortcut or
 * by offering a single file, are shown through the same binding. m_savedEntries holds the list as
 * last written or opened, so a changed list is confirmed before being replaced; the finish and
 * About windows are made on first use and deleted with this window.
 */
#include "form1.h"

#include "artwork.h"
#include "controls/accessibletree.h"
#include "controls/designfonts.h"
#include "controls/enterkey.h"
#include "controls/focusframe.h"
#include "dialogs/finish.h"
#include "dialogs/frmabout.h"
#include "identity/messages.h"
#include "identity/programidentity.h"
#include "thumbnails/desktopthumbnailers.h"
#include "page/columnnumber.h"
#include "documentbinding.h"
#include "page/pagereader.h"
#include "system/backgroundpool.h"
#include "page/pathtext.h"
#include "controls/colourvalue.h"
#include "controls/controlcolours.h"
#include "files/directoryfiles.h"
#include "system/localpaths.h"
#include "controls/flatstyle.h"
#include "controls/graphicalcontrols.h"
#include "controls/linecontrol.h"
#include "controls/listcontrol.h"
#include "controls/shapecontrol.h"
#include "controls/textfit.h"
#include "controls/twips.h"
#include "selection/directorylist.h"
#include "selection/drivelist.h"
#include "selection/filelist.h"
#include "files/pathentries.h"

#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <QTimer>


namespace {

constexpr ColourValue frameGrey = 0x00C0C0C0;
constexpr ColourValue darkBlue = 0x00C00000;
constexpr ColourValue listGrey = 0x00E0E0E0;
constexpr int columnFieldMaxLength = 255; // more than anyone types; bounds what a paste brings

// Sets geometry and tooltip together; an empty tooltip leaves the control with none.
template<typename Control>
Control *place(Control *control, QRect geometry, const QString &toolTip = QString())
{
    control->setGeometry(geometry);
    control->setToolTip(toolTip);
    return control;
}

// A button whose caption does not say what it does to a listener gets an accessible name.
QPushButton *button(QWidget *container, const QString &caption, QRect geometry, const QString &toolTip,
                    const QString &accessibleName = QString())
{
    // An empty accessible name leaves screen readers with the caption.
    auto *control = place(new QPushButton(caption, container), geometry, toolTip);
    control->setAccessibleName(accessibleName);
    return control;
}

// Group boxes are painted flat with the grey background and dark blue caption shared with the
// labels below.
QGroupBox *frame(QWidget *container, const QString &caption, QRect geometry)
{
    auto *box = place(new QGroupBox(caption, container), geometry);
    paintFlat(box);
    setBackColor(box, frameGrey);
    setForeColor(box, darkBlue);
    return box;
}

QLabel *opaqueLabel(QWidget *container, const QString &caption, QRect geometry, const QString &toolTip)
{
    auto *label = place(new QLabel(caption, container), geometry, toolTip);
    setBackColor(label, frameGrey);
    setForeColor(label, darkBlue);
    return label;
}

template<typename List>
List *greyList(List *list, QRect geometry)
{
    place(list, geometry);
    setBackColor(list, listGrey);
    return list;
}

// Passes the parent on once the design's fonts are the application's, for the window to take its
// font from them: a window made before would lay out its controls in the old font, and all again
// when it is first shown.
QWidget *withDesignFonts(QWidget *parent)
{
    installDesignFontSubstitutions();
    return parent;
}

// Shows a secondary window, or brings it to the front when it is open already.
void showInFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

// withDesignFonts runs while the base class is being built, before any child exists, so every
// control is made in the design's fonts.
Form1::Form1(const Platform &platform, QWidget *parent)
    : QWidget(withDesignFonts(parent), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_platform(platform)
    , m_background(Artwork::windowBackground())
{
    setWindowTitle(applicationTitle);
    setWindowIcon(Artwork::programIcon());
    installAccessibleTree();
    // The window's position and size are given as a point plus the size of a rectangle in the same
    // twips units the controls use.
    setGeometry(QRect(twipsPoint(2610, 1590), twipsRect(0, 0, 7575, 6750).size()));
    createControls();
    // The binding takes pointers to controls, so it can only be made after createControls.
    // CommonDialog1 is passed as the holder of the Save As type that selects the page format.
    m_document = std::make_unique<DocumentBinding>(
        DocumentBinding::Controls{Text1, Text2, Label3, Shape1, Check1, List1, CommonDialog1.get()});
    // startDocument is shown before connectHandlers, so setting Text1's text here does not run
    // Text1_Change.
    m_document->show(startDocument());
    setTabOrderByIndex();
    // Placed before connectHandlers, so Drive1_Change and Dir1_Change do not run for the first
    // placement.
    openOnProcessDirectory();
    connectHandlers();
    setUpReopening();
    // Runs after every control has its caption and the start document is shown, so each text is
    // fitted to its final content.
    fitTextsInto(this);
    pressButtonsWithEnter(this);
    // The focus frame is parented to the window and goes with it.
    new FocusFrame(this);
}

// The finish and About windows are created without a parent, so nothing else deletes them; delete
// on a null pointer does nothing for a window never opened.
Form1::~Form1()
{
    // The secondary windows read this window's data; they go when it goes.
    delete m_finish;
    delete m_about;
}

void Form1::createControls()
{
    Picture1 = place(new QLabel(this), twipsRect(0, 0, 7575, 495));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The banner is drawn 1600 pixels wide so it still fills Picture1 when resizeEvent widens the
    // label to the window's width.
    Picture1->setPixmap(Artwork::banner(QSize(1600, Picture1->height())));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hideFromScreenReaders(Picture1);
    // Label1 is a child of Picture1, so its position is relative to the banner.
    Label1 = place(new QLabel(QStringLiteral("Vantro Listweave"), Picture1), twipsRect(1575, 0, 3945, 300));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(designFont(QStringLiteral("幼圆"), 15, true));
    setForeColor(Label1, 0x0080FFFF);

    Command2 = button(this, tr("生成"), twipsRect(2280, 840, 975, 375),
                      tr("生成以“已选定文件”框内文件为内容的HTML文件"));
    Command3 = button(this, tr("退出"), twipsRect(2280, 1440, 975, 375), tr("退出本软件"));
    Command8 = button(this, tr("关于"), twipsRect(2280, 2040, 975, 375),
                      tr("关于软件的作者及版本号等"));
    Command1 = button(this, tr("清除"), twipsRect(2280, 3600, 975, 375),
                      tr("清除“已选定文件”框内的所有文件"));
    Command4 = button(this, QStringLiteral("----->>"), twipsRect(2280, 4080, 975, 375),
                      tr("将左侧选定的文件填加至右侧“已选定文件”框内"),
                      tr("加入选定的文件"));
    Command5 = button(this, QStringLiteral("<<-----"), twipsRect(2280, 4560, 975, 375),
                      tr("从右侧“已选定文件”框内删除选中的文件"),
                      tr("删除选中的文件"));

    Frame1 = frame(this, tr("请选择文件"), twipsRect(120, 600, 2055, 4815));
    Drive1 = greyList(new DriveList(m_platform.drives, Frame1), twipsRect(120, 240, 1815, 300));
    paintFlat(Drive1);
    Drive1->setAccessibleName(tr("请选择文件：驱动器"));
    Dir1 = greyList(new DirectoryList(Frame1), twipsRect(120, 600, 1815, 1350));
    Dir1->setAccessibleName(tr("请选择文件：文件夹"));
    File1 = greyList(new FileList(Frame1), twipsRect(120, 2040, 1815, 2610));
    File1->setAccessibleName(tr("请选择文件：文件"));
    File1->setAccessibleDescription(tr("按回车键或双击，把选定的文件加入“已选定文件”"));

    Frame2 = frame(this, tr("已选定文件"), twipsRect(3360, 600, 4095, 4335));
    Frame2->setToolTip(tr("生成的HTML文件内容由此框内文件组成"));
    List1 = greyList(new ListControl(Frame2), twipsRect(120, 240, 3855, 4020));
    List1->setAccessibleName(tr("已选定文件"));
    List1->setAccessibleDescription(tr("生成的HTML文件内容由此框内文件组成；按删除键删除选中的文件"));
    List1->setReorderable(true);
    List1->setAcceptsFileDrops(true);
    // Together with dropEvent, drops outside List1 reach the same appendUrls as drops on it.
    setAcceptDrops(true); // files dropped anywhere else on the window go to List1 too

    Label2 = place(new QLabel(this), twipsRect(2280, 5040, 5205, 420), tr("信息提示"));
    Label2->setFrameStyle(QFrame::Box | QFrame::Plain);
    setForeColor(Label2, 0x00C0FFFF);

    Frame3 = frame(this, tr("高级选项"), twipsRect(120, 5520, 7335, 1215));
    Label6 = opaqueLabel(Frame3, tr("Html文件标题"), twipsRect(120, 240, 1095, 255),
                         tr("设置生成的HTML文件标题的内容"));
    // The page's style, title, column text and entries come from the document the window shows.
    Text2 = place(new QLineEdit(Frame3), twipsRect(1320, 120, 3135, 615),
                  tr("在此输入欲生成的HTML文件的标题"));
    // The field takes its label's text as its accessible name.
    Text2->setAccessibleName(Label6->text());
    Label6->setBuddy(Text2); // screen readers relate the label to its field
    QFont titleFont = Text2->font();
    titleFont.setBold(true); // the title shows bold in whatever face and size the page gives
    Text2->setFont(titleFont);
    Check1 = place(new QCheckBox(tr("Html文件超链接精减形式"), Frame3), twipsRect(4680, 120, 2415, 255),
                   tr("可选择是否生成的表格内容只由主文件名组成，而无路径与扩展名"));
    setBackColor(Check1, frameGrey);
    setForeColor(Check1, 0x00000000);
    Command9 = button(Frame3, tr("标题设置"), twipsRect(5040, 360, 975, 255),
                      tr("设置生成的HTML文件标题的颜色、字体与大小"));
    Command6 = button(Frame3, tr("背景色"), twipsRect(6360, 360, 855, 255),
                      tr("设置生成的HTML文件的背景色"),
                      tr("网页背景色"));
    // A two-pixel light line just under a one-pixel grey line draws an etched divider across
    // Frame3.
    auto *shadowLine = new LineControl(twipsPoint(0, 735), twipsPoint(7320, 720), QColor(0xB4, 0xB4, 0xB4), 2, Frame3);
    auto *line = new LineControl(twipsPoint(0, 720), twipsPoint(7320, 720), toQColor(0x00808080), 1, Frame3);
    hideFromScreenReaders(shadowLine);
    hideFromScreenReaders(line);

    Label7 = opaqueLabel(Frame3, tr("Html表格列数"), twipsRect(120, 840, 1095, 255),
                         tr("设置生成的HTML文件内容由几列表格组成，范围为1至99"));
    Text1 = place(new QLineEdit(Frame3), twipsRect(1320, 840, 420, 270), tr("在此输入表格列数"));
    Text1->setAccessibleName(Label7->text());
    Label7->setBuddy(Text1);
    Text1->setMaxLength(columnFieldMaxLength);
    for (QLineEdit *field : {Text1, Text2})
        field->setAcceptDrops(false); // a dropped file adds it, not its address
    Label3 = place(new QLabel(tr(" 表内容"), Frame3), twipsRect(1920, 840, 1455, 375),
                   tr("显示生成后的HTML文件表格的样式"));
    // Shape1 covers exactly Label3's rectangle, so its border colour frames the table sample.
    Shape1 = place(new ShapeControl(Frame3), Label3->geometry());
    hideFromScreenReaders(Shape1);
    Command11 = button(Frame3, tr("内容设置"), twipsRect(3720, 840, 975, 255),
                       tr("设置生成的HTML文件表格内文字的颜色、字体与大小"));
    Command7 = button(Frame3, tr("表格色"), twipsRect(5040, 840, 975, 255),
                      tr("设置生成的HTML文件表格的颜色"),
                      tr("表格边框色"));
    Command10 = button(Frame3, tr("背景色"), twipsRect(6360, 840, 855, 255),
                       tr("设置生成的HTML文件表格内的背景色"),
                       tr("表格背景色"));

    placeBeneathWindowedControls({Label2, Label6, shadowLine, line, Label7, Label3, Shape1});

    // All five dialogs are owned by their unique_ptr members and share the platform's dialog
    // service.
    for (auto *dialog : {&CommonDialog1, &CommonDialog2, &CommonDialog3, &CommonDialog4, &CommonDialog5})
        *dialog = std::make_unique<CommonDialog>(m_platform.dialogs, this);
    CommonDialog1->DialogTitle = tr("保存为");
    CommonDialog1->FileName = QStringLiteral("index.htm");
    // The design's two types, then the modern page's, chosen by picking its type.
    CommonDialog1->Filter = tr("超文本(*.htm)|*.htm|所有(*.*)|*.*") + QLatin1Char('|') + Message::modernPageType();
    CommonDialog1->DefaultExt = QStringLiteral("htm");
    // Only these two dialogs get font flags; CommonDialog3 and CommonDialog5 serve colour choices.
    for (CommonDialog *fontDialog : {CommonDialog2.get(), CommonDialog4.get()})
        fontDialog->Flags = CommonDialog::cdlCFScreenFonts | CommonDialog::cdlCFPrinterFonts | CommonDialog::cdlCFEffects;
}

void Form1::setTabOrderByIndex()
{
    const QList<QWidget *> order = {Command1, Command2, Drive1, Dir1, File1, Command3, Command4, Command5,
                                    List1, Text1, Command6, Command7, Text2, Command8, Command9,
                                    Command11, Command10, Check1};
    // Chains each consecutive pair, so the 18 controls are tabbed in the listed order.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));
}

void Form1::openOnProcessDirectory()
{
    const QString current = processCurrentDirectory();
    Drive1->showVolume(m_platform.drives.volumeOf(current));
    Dir1->setPath(current);
    File1->setPath(current);
}

void Form1::connectHandlers()
{
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Form1::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &Form1::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &Form1::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &Form1::Command9_Click);
    connect(Command10, &QPushButton::clicked, this, &Form1::Command10_Click);
    connect(Command11, &QPushButton::clicked, this, &Form1::Command11_Click);
    connect(Drive1, &DriveList::Change, this, &Form1::Drive1_Change);
    connect(Dir1, &DirectoryList::Change, this, &Form1::Dir1_Change);
    connect(File1, &FileList::Click, this, &Form1::File1_Click);
    connect(File1, &FileList::DblClick, this, &Form1::File1_DblClick);
    connect(List1, &ListControl::Click, this, &Form1::List1_Click);
    connect(List1, &ListControl::DblClick, this, &Form1::List1_DblClick);
    connect(List1, &ListControl::urlsDropped, this, &Form1::appendUrls);
    // Enter in the file list adds the selected files just as the arrow button does.
    connect(File1, &FileList::returnPressed, this, &Form1::Command4_Click);
    // The Delete key in the chosen list removes the selected rows just as the back arrow does.
    connect(List1, &ListControl::deletePressed, this, &Form1::Command5_Click);
    connect(Text1, &QLineEdit::textChanged, this, &Form1::Text1_Change);
}

void Form1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The background pixmap is built once in the constructor, so a repaint only copies it.
    painter.drawPixmap(0, 0, m_background);
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Picture1->resize(width(), Picture1->height()); // the banner is aligned to the top edge
}

void Form1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The window has no maximise button; a maximise asked for by other means is undone.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        setWindowState(windowState() & ~Qt::WindowMaximized);
}

void Form1::warn(const QString &text, const QString &title)
{
    // Goes through the platform's message boxes rather than QMessageBox directly.
    m_platform.messages.show(this, text, MessageBoxes::Warning, title);
}

void Form1::showHint(const QString &hint)
{
    Label2->setText(hint);
    // Fitted after the text is set, so the font suits the new hint rather than the old one.
    fitTextInto(Label2);
}

void Form1::Command3_Click()
{
    close();
}

// ---- Selected files ----

void Form1::Command4_Click()
{
    // An empty FileName means no file is chosen; that is warned about, while an empty selection
    // after it returns quietly.
    if (File1->FileName().isEmpty()) {
        warn(Message::chooseAFile(), Message::errorTitle());
        return;
    }
    const QList<int> rows = File1->selectedRows();
    if (rows.isEmpty())
        return;
    // Each entry is fpath of the file list's path followed by the row's name.
    const QString directory = fpath(File1->Path());
    QStringList entries;
    entries.reserve(rows.size());
    for (int row : rows)
        entries.append(directory + File1->List(row));
    // Moves the file list's current row to the last selected one.
    File1->setListIndex(rows.last());
    // Added in one call, in the file list's row order.
    List1->addItems(entries);
}

void Form1::File1_DblClick()
{
    const QString candidate = fpath(File1->Path()) + File1->FileName();
    // The duplicate test uses localPathCase, so on a case-insensitive system a name differing only
    // in case counts as listed.
    const bool listed = List1->entries().contains(candidate, localPathCase);
    // All entries are selected whether or not the file is added.
    List1->selectAllEntries();
    if (listed)
        warn(Message::alreadySelected(), Message::errorTitle());
    else
        List1->AddItem(candidate);
}

void Form1::Command5_Click()
{
    // All selected rows are removed together rather than only the current one.
    List1->removeRows(List1->selectedRows());
}

void Form1::List1_Click()
{
    showHint(Message::removeHint(List1->Text()));
}

void Form1::List1_DblClick()
{
    // ListIndex is negative when no row is current, and then nothing is removed.
    if (List1->ListIndex() >= 0)
        List1->RemoveItem(List1->ListIndex());
}

void Form1::Command1_Click()
{
    List1->Clear();
}

// ---- Files from other programs ----

template<typename Add>
void Form1::appendGathered(Add add)
{
    // The gatherer is seeded with the current list so it can skip paths already listed and count
    // them by reason.
    EntryGatherer gatherer(List1->entries());
    add(gatherer);
    const GatheredEntries gathered = gatherer.take();
    List1->addItems(gathered.entries);
    using Reason = GatheredEntries::SkipReason;
    // The hint reports the number added and the number skipped for each of the three reasons; for
    // example, 5 offered with 1 duplicate and 1 remote gives 3 added, 1 already listed and 1 not
    // local.
    showHint(Message::gatheredHint(gathered.entries.size(), gathered.skippedFor(Reason::AlreadyListed),
                                          gathered.skippedFor(Reason::NotLocal), gathered.skippedFor(Reason::Unreadable)));
}

namespace {

// A single file offered from outside, read as a page that Listweave wrote; nothing for any other file.
std::optional<PageDocument> listweavePage(const QString &absolutePath)
{
    // Only a regular file is read; a folder or any other kind returns nullopt without opening it.
    if (pathKinds({absolutePath}).constFirst() != PathKind::File)
        return std::nullopt;
    // The reason a file is not a page is dropped, since such a file is simply added as an entry.
    QString notAPage;
    return readPageFile(absolutePath, &notAPage);
}

} // namespace

void Form1::appendPaths(const QStringList &paths)
{
    // Only a single offered path can be reopened as a page; several always go to the list.
    if (paths.size() == 1) {
        const QString path = absolutePathOf(paths.constFirst());
        if (const std::optional<PageDocument> page = listweavePage(path)) {
            askToReopen(path, *page);
            return;
        }
    }
    appendGathered([&paths](EntryGatherer &gatherer) { gatherer.addPaths(paths); });
}

void Form1::appendUrls(const QList<QUrl> &urls)
{
    if (urls.size() == 1) {
        // A URL with no local path skips the page test and is gathered, where it is counted as not
        // local.
        const std::optional<QString> path = localPathOf(urls.constFirst());
        if (const std::optional<PageDocument> page = path ? listweavePage(*path) : std::nullopt) {
            // The question waits until the drop has ended: the program it came from waits for that.
            QTimer::singleShot(0, this, [this, path = *path, page = *page] { askToReopen(path, page); });
            return;
        }
    }
    appendGathered([&urls](EntryGatherer &gatherer) { gatherer.addUrls(urls); });
}

void Form1::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags that carry URLs are accepted; any other drag shows as refused.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void Form1::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasUrls())
        return;
    appendUrls(event->mimeData()->urls());
    event->acceptProposedAction();
}

// ---- Opening a page again ----

void Form1::setUpReopening()
{
    // A dialog of its own keeps CommonDialog1's Save As file name and filter unaffected by
    // opening.
    m_openDialog = std::make_unique<CommonDialog>(m_platform.dialogs, this);
    m_openDialog->DialogTitle = Message::openPageTitle();
    m_openDialog->Filter = Message::pageFilter();
    // The shortcut is parented to the window, so the platform's Open key works anywhere in it.
    auto *open = new QShortcut(QKeySequence::Open, this);
    connect(open, &QShortcut::activated, this, &Form1::openPageDialog);
}

void Form1::openPageDialog()
{
    if (!m_openDialog->ShowOpen())
        return;
    const QString path = absolutePathOf(m_openDialog->FileName);
    const std::optional<PageDocument> page = readPageOrWarn(path);
    // The page is read before the question, so an unreadable file gives only the warning and never
    // asks to replace the list.
    if (page && mayReplaceList(path))
        restorePage(path, *page);
}

// Shows the page without asking about the current list, and reports whether it could be read.
bool Form1::openPage(const QString &pageFile)
{
    const QString path = absolutePathOf(pageFile);
    const std::optional<PageDocument> page = readPageOrWarn(path);
    if (page)
        restorePage(path, *page);
    return page.has_value();
}

std::optional<PageDocument> Form1::readPageOrWarn(const QString &path)
{
    QString whyNot;
    std::optional<PageDocument> page = readPageFile(path, &whyNot);
    if (!page)
        warn(whyNot, Message::errorTitle());
    return page;
}

bool Form1::mayReplaceList(const QString &pageFile)
{
    // QStringList equality compares order too, so only reordering the list also counts as a
    // change.
    if (List1->entries() == m_savedEntries)
        return true;
    const MessageBoxes::Question question{Message::openPageTitle(),
                                          Message::replaceUnsavedQuestion(QDir::toNativeSeparators(pageFile)),
                                          Message::replaceAnswer(), QString(), Message::cancelAnswer()};
    // Only Yes replaces the list; Cancel or closing the box keeps it.
    return m_platform.messages.ask(this, question) == MessageBoxes::Yes;
}

void Form1::rememberPage(const QString &pageFile)
{
    // The next Open dialog starts on this file, and the current list becomes the one compared
    // against before a replace.
    m_openDialog->FileName = pageFile;
    m_savedEntries = List1->entries();
}

void Form1::askToReopen(const QString &pageFile, const PageDocument &page)
{
    const MessageBoxes::Question question{Message::openPageTitle(), Message::reopenQuestion(QDir::toNativeSeparators(pageFile)),
                                          Message::reopenAnswer(), Message::addAsFileAnswer(), Message::cancelAnswer()};
    // Yes shows the page, No adds the page file to the list like any other file, and Cancel leaves
    // everything as it is.
    switch (m_platform.messages.ask(this, question)) {
    case MessageBoxes::Yes:
        restorePage(pageFile, page);
        break;
    case MessageBoxes::No:
        appendGathered([&pageFile](EntryGatherer &gatherer) { gatherer.addPaths({pageFile}); });
        break;
    case MessageBoxes::Cancel:
        break;
    }
}

void Form1::restorePage(const QString &pageFile, const PageDocument &page)
{
    m_document->show(page);
    // Generate then suggests the reopened file as its name, so saving again overwrites that page.
    CommonDialog1->FileName = pageFile;
    rememberPage(pageFile);
    const QList<PathKind> kinds = pathKinds(page.entries);
    // The second count is the entries that are neither files nor special paths; for example, 10
    // entries with 7 files and 1 special give 2.
    showHint(Message::reopenedHint(page.entries.size(),
                                   kinds.size() - kinds.count(PathKind::File) - kinds.count(PathKind::Special)));
}

// ---- File browser ----

void Form1::Drive1_Change()
{
    // A drive that cannot be read leaves the directory and file lists where they were.
    const int volume = Drive1->volume();
    // A negative volume means no drive is chosen; a directory that cannot be set also ends the
    // handler here.
    if (volume < 0 || !Dir1->setPath(m_platform.drives.currentDirectoryOf(volume)))
        return;
    // The process's current directory follows the folder list, read back after setPath.
    m_platform.drives.setCurrentDirectory(Dir1->Path());
}

void Form1::Dir1_Change()
{
    // A directory that vanished or cannot be read keeps the file list as it was.
    if (File1->setPath(Dir1->Path()))
        m_platform.drives.setCurrentDirectory(Dir1->Path());
}

void Form1::File1_Click()
{
    File1->setPath(Dir1->Path());
    // The hint names the clicked file as the one the add button would take.
    showHint(Message::addHint(File1->FileName()));
}

// ---- Column count ----

void Form1::Text1_Change()
{
    // Every correction is a change that runs this handler again; the text those runs reach is
    // worked out at once and set without further runs, so a long paste cannot nest them deeply.
    const ColumnTextCorrection correction = correctColumnText(Text1->text());
    // The blocker lasts until the handler returns, covering every setText below.
    const QSignalBlocker quiet(Text1);
    if (correction.dropped)
        Text1->setText(correction.text);
    // The warning shows before the text is replaced, and the default is then set even when
    // characters were also dropped.
    if (correction.outOfRange) {
        warn(Message::columnRange(), Message::formatErrorTitle()); // the refused text stays meanwhile
        Text1->setText(defaultColumnText);
    }
    // The cursor goes to the end of whatever text was last set, which after an out-of-range
    // warning is the default text.
    if (correction.dropped)
        Text1->setCursorPosition(int(Text1->text().size()));
}

// ---- Page style ----

void Form1::chooseColour(CommonDialog &dialog, ColourValue current, const std::function<void(ColourValue)> &store)
{
    // The dialog opens on the current colour, and store runs only when the user confirms.
    dialog.Color = current;
    if (dialog.ShowColor())
        store(dialog.Color);
}

void Form1::chooseFont(CommonDialog &dialog, QWidget *target)
{
    // The dialog opens on the target's colour, face and size; on confirmation both the colour and
    // the font are applied.
    dialog.Color = ForeColor(target);
    dialog.FontName = target->font().family();
    dialog.FontSize = float(target->font().pointSizeF());
    if (!dialog.ShowFont())
        return;
    setForeColor(target, dialog.Color);
    setFaceAndSize(target, dialog.FontName, dialog.FontSize);
}

void Form1::Command6_Click()
{
    // The page background is kept as Text2's background colour, which the binding reads as the
    // page's.
    chooseColour(*CommonDialog3, BackColor(Text2), [this](ColourValue c) { setBackColor(Text2, c); });
}

void Form1::Command7_Click()
{
    // The table's border colour is held by Shape1.
    chooseColour(*CommonDialog5, Shape1->BorderColor(), [this](ColourValue c) { Shape1->setBorderColor(c); });
}

void Form1::Command9_Click()
{
    chooseFont(*CommonDialog2, Text2);
}

void Form1::Command10_Click()
{
    // The table background is Label3's background colour.
    chooseColour(*CommonDialog4, BackColor(Label3), [this](ColourValue c) { setBackColor(Label3, c); });
}

void Form1::Command11_Click()
{
    // Cell colour and font are held by Label3, which the binding reads as the cell settings.
    chooseFont(*CommonDialog4, Label3);
}

// ---- Generate ----

PageDocument Form1::document() const
{
    return m_document->document();
}

// The window's text and the writer's parameter are both fname, as Generate hands the one to the other.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
bool Form1::buldhtm(const QString &fname, QString *errorMessage)
{
    // The document is read from the controls at the moment of the call, so it reflects every
    // pending edit.
    const PageDocument page = document();
    const SaveOutcome outcome = page.format == PageFormat::Modern ? writeModernPage(fname, page, errorMessage)
                                                                  : writePage(fname, page, errorMessage);
    // A failed write and a cancelled one both return false; Command2_Click tells them apart by
    // whether errorMessage is empty.
    if (outcome != SaveOutcome::Written)
        return false;
    // After a successful write, every entry in the list is selected.
    List1->selectAllEntries();
    return true;
}
#pragma GCC diagnostic pop

SaveOutcome Form1::writeModernPage(const QString &fileName, const PageDocument &page, QString *errorMessage)
{
    // Details and thumbnails are gathered on the thread pool while the dialog shows how far the
    // job has come; Cancel stops the gathering, and nothing is written then.
    const int entryCount = int(page.entries.size());
    // The progress range is the entry count, matching the range the job reports in.
    QProgressDialog progress(Message::gatheringDetails(), Message::cancelAnswer(), 0, entryCount, this);
    progress.setWindowTitle(applicationTitle);
    progress.setWindowModality(Qt::WindowModal);
    // Shared between the Cancel button on the GUI thread and the writer on the pool, hence atomic.
    std::atomic<bool> cancel = false;
    QFutureWatcher<SaveOutcome> job;
    // Reset closes the dialog when the job ends, which makes exec return.
    connect(&job, &QFutureWatcherBase::finished, &progress, &QProgressDialog::reset);
    connect(&job, &QFutureWatcherBase::progressValueChanged, &progress, &QProgressDialog::setValue);
    connect(&progress, &QProgressDialog::canceled, &job, [&cancel] { cancel = true; });
    QString jobError;
    // The job's lambda captures these locals by reference, so the function must not return before
    // the job has ended.
    job.setFuture(QtConcurrent::run(backgroundPool(), [&](QPromise<SaveOutcome> &promise) {
        promise.setProgressRange(0, entryCount);
        // The done count is narrowed to int for QPromise; the total is ignored because the range
        // is already set.
        const auto reportProgress = [&promise](qsizetype done, qsizetype) { promise.setProgressValue(int(done)); };
        promise.addResult(writePage(fileName, page, &jobError, &cancel, reportProgress));
    }));
    // A nested event loop runs until the job's finish resets the dialog or the user cancels.
    progress.exec();
    // After a cancel, exec returns while the job may still be running; waiting here keeps page,
    // cancel and jobError alive until it stops.
    job.waitForFinished();
    // The sandbox notice is read only after the job has ended, so it covers the whole gathering.
    if (DesktopThumbnailers::takeSandboxNotice())
        showHint(Message::sandboxUnavailable());
    *errorMessage = jobError;
    return job.result();
}

void Form1::Command2_Click()
{
    // A column text that is not a number is refused before anything is asked or written.
    if (!document().cellsPerRow()) {
        warn(Message::columnRange(), Message::formatErrorTitle());
        return;
    }
    // The flags are set anew on each Generate, replacing any set before.
    CommonDialog1->Flags = CommonDialog::cdlOFNOverwritePrompt; // an existing file is replaced only when confirmed
    if (!CommonDialog1->ShowSave())
        return; // Cancel ends the command quietly
    // fname is a member that the finish window reads later through its callback.
    fname = CommonDialog1->FileName;
    if (fname.isEmpty()) {
        warn(Message::enterFileName(), Message::errorTitle());
        return;
    }
    QString error;
    if (!buldhtm(fname, &error)) {
        if (!error.isEmpty()) // a cancelled page says nothing
            warn(error, Message::errorTitle());
        return;
    }
    // The written list becomes the saved one, so reopening a page now asks only after further
    // changes.
    rememberPage(fname);
    if (!m_finish)
        m_finish = new finish(m_platform.browser, m_platform.messages, [this] { return fname; });
    showInFront(m_finish);
}

finish *Form1::completionDialog() const
{
    return m_finish;
}

// ---- About ----

void Form1::Command8_Click()
{
    // Made on first use, then reused and brought to the front by showInFront.
    if (!m_about)
        m_about = new frmAbout(m_platform);
    showInFront(m_about);
}

frmAbout *Form1::aboutBox() const
{
    return m_about;
}

#include "moc_form1.cpp"
