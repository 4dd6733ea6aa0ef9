/*
 * Builds the completion window on a green ground from twips coordinates: a frame holding the
 * message and the browse check box, with an OK button below it. OK reads the check box and closes
 * the window. If the box was ticked, OK then asks the browser to open the page file, whose name
 * the callback gives at that moment. If the browser refuses, a warning box reports it.
 */
#include "finish.h"

#include "controls/accessibletree.h"
#include "controls/designfonts.h"
#include "controls/enterkey.h"
#include "controls/focusframe.h"
#include "identity/messages.h"
#include "platform/browser.h"
#include "platform/messagebox.h"
#include "controls/controlcolours.h"
#include "controls/flatstyle.h"
#include "controls/graphicalcontrols.h"
#include "controls/textfit.h"
#include "controls/twips.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr ColourValue green = 0x0000C000;
}

finish::finish(Browser &browser, MessageBoxes &messages, std::function<QString()> pageFileName)
    : QWidget(nullptr)
    , m_browser(browser)
    , m_messages(messages)
    , m_pageFileName(std::move(pageFileName))
{
    installAccessibleTree();
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Form2"));
    // 4680 × 3195 twips is 312 × 213 pixels, since twipsToPixels rounds (4680 + 7) / 15 down.
    resize(twipsRect(0, 0, 4680, 3195).size());
    setBackColor(this, green);

    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(twipsRect(360, 120, 3855, 1935));
    paintFlat(Frame1);
    setBackColor(Frame1, green);
    hideFromScreenReaders(Frame1); // a frame without a caption only draws a line
    Label1 = new QLabel(tr("文件已生成"), Frame1);
    Label1->setGeometry(twipsRect(840, 600, 2295, 735));
    Label1->setFont(designFont(QStringLiteral("宋体"), 21.75));
    setForeColor(Label1, 0x00FF0000);
    Check1 = new QCheckBox(tr("自动浏览生成文件"), Frame1);
    Check1->setGeometry(twipsRect(1080, 1440, 1815, 255));
    Check1->setChecked(true);
    setBackColor(Check1, green);
    setForeColor(Check1, 0x00C00000);
    Command1 = new QPushButton(tr("确定"), this);
    Command1->setGeometry(twipsRect(1800, 2400, 1095, 375));
    Command1->setAutoDefault(false);
    Command1->setAccessibleDescription(tr("关闭本窗口；勾选“自动浏览生成文件”时在浏览器中打开生成的文件"));

    placeBeneathWindowedControls({Label1});

    setTabOrder(Check1, Command1);
    connect(Command1, &QPushButton::clicked, this, &finish::Command1_Click);
    // Fitting comes after every text and font is set, since it measures them as they are now.
    fitTextsInto(this);
    pressButtonsWithEnter(this, Command1);
    new FocusFrame(this);
}

void finish::Command1_Click()
{
    // Read before close, because closing with WA_DeleteOnClose schedules the window's deletion.
    const bool browse = Check1->isChecked();
    close();
    const QString page = m_pageFileName();
    if (browse && !m_browser.navigate(QUrl::fromLocalFile(page))) {
        // The warning has no parent, as the window it would belong to is already closed.
        m_messages.show(nullptr, Message::cannotBrowse().arg(QDir::toNativeSeparators(page)), MessageBoxes::Warning,
                        Message::errorTitle());
    }
}

#include "moc_finish.cpp"
