/*
 * Qt Test cases for the page-generation command (Command2_Click), the completion dialog and the
 * About box, each run against a fresh FakePlatform. The fake's save dialogs, message boxes,
 * browser, registry and launcher return scripted answers and record what the code under test asked
 * of them. A test queues its answers in fake.dialogs.saveAnswers before the click that uses them.
 * It then inspects the recorded save requests, messages, browser addresses or started programs.
 * Data-driven cases pair a _data slot, which adds rows, with QFETCH reads of the same column
 * names. The last two cases show real windows to check text clipping and painted colours.
 */
#include "dialogs/finish.h"
#include "dialogs/aboutartwork.h"
#include "dialogs/frmabout.h"
#include "mainwindow/form1.h"
#include "identity/programidentity.h"
#include "page/classicpage.h"
#include "controls/clicklabel.h"
#include "platform/fakeplatform.h"
#include "platform/paintedwindow.h"
#include "controls/listcontrol.h"
#include "selection/directorylist.h"
#include "selection/filelist.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

// QTest::addColumn needs its type known to the meta-type system, and startSysInfo_data uses lists
// of MemoryRegistry::Value as columns.
Q_DECLARE_METATYPE(MemoryRegistry::Value)

namespace {

// Registry keys that startSysInfo fills under HKEY_LOCAL_MACHINE, the first with a "PATH" value
// and the second with an "MSINFO" value; getKeyValueDword also writes a "Count" value into the
// first.
const QString sysInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString locationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

// Returns an empty array when the file cannot be opened, so a page that was never written fails
// the comparison instead of aborting the test.
QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Wraps bytes as a REG_SZ value. The QByteArray is built from a C string, so it ends at the first
// zero byte.
MemoryRegistry::Value text(const QByteArray &bytes)
{
    return {Registry::REG_SZ, bytes};
}

} // namespace

// QTest runs each private slot as one test case, in declaration order.
class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void generateWritesPageAndShowsCompletion();
    void generateAgainReusesOpenDialog();
    void generateModernPageByItsType();
    void generateCancelChangesNothing();
    void generateEmptyName();
    void generateUnwritableTarget();
    void generateBadColumnText();
    void completionOk_data();
    void completionOk();
    void completionOutlivesMainWindow();
    void aboutTexts();
    void aboutOnce();
    void mailLink();
    void startSysInfo_data();
    void startSysInfo();
    void getKeyValueDword();
    void endToEnd();
    void textsFit();
    void paintsDesignColours();
};

// Three entries and a save answer with no extension: the test checks the save prompt's title,
// proposed path, filters and defaults, then the written file, the completion dialog and the list
// selection.
void TestDialogs::generateWritesPageAndShowsCompletion()
{
    QTemporaryDir dir;
    FakePlatform fake;
    Form1 form(fake.platform());
    form.List1->addItems({"/a/x.txt", "/a/y.txt", "/a/z.txt"});
    fake.dialogs.saveAnswers = {dir.filePath("page")}; // the default extension is added
    form.Command2_Click();

    const SaveRequest request = fake.dialogs.saveRequests.first();
    QCOMPARE(request.title, QStringLiteral("保存为"));
    // A fresh form proposes index.htm in the current directory. After a save, the proposal becomes
    // the last file chosen, as generateAgainReusesOpenDialog checks.
    QCOMPARE(request.proposedPath, QDir::current().absoluteFilePath("index.htm"));
    QCOMPARE(request.filters.size(), 3);
    QCOMPARE(request.filters.at(0), qMakePair(QStringLiteral("超文本(*.htm)"), QStringLiteral("*.htm")));
    QCOMPARE(request.filters.at(1), qMakePair(QStringLiteral("所有(*.*)"), QStringLiteral("*.*")));
    QCOMPARE(request.filters.at(2), qMakePair(QStringLiteral("现代网页(*.html)"), QStringLiteral("*.html")));
    QCOMPARE(request.selectedFilter, 0); // the design's page unless the user picks another type
    QVERIFY(request.confirmOverwrite); // an existing file is replaced only when the user says so
    QCOMPARE(request.defaultSuffix, QStringLiteral("htm"));

    QCOMPARE(form.fname, dir.filePath("page.htm"));
    // Filter 0 is selected, so the file must match the classic renderer byte for byte when given
    // the form's document.
    QCOMPARE(readAll(form.fname), ClassicPage::render(form.document(), {}));
    QVERIFY(form.completionDialog() && form.completionDialog()->isVisible());
    QCOMPARE(form.completionDialog()->windowTitle(), QStringLiteral("Form2"));
    QVERIFY(form.completionDialog()->Check1->isChecked());
    // After a successful generation every row is selected and the current index is the last one: 2
    // for three entries.
    QCOMPARE(form.List1->selectedRows(), (QList<int>{0, 1, 2}));
    QCOMPARE(form.List1->ListIndex(), 2);
    QVERIFY(fake.messages.shown.isEmpty());
}

// The modern page is written when its type is chosen, and the type stays chosen for the run.
void TestDialogs::generateModernPageByItsType()
{
    // The entry must name a real file here, because the modern page is checked only for its
    // doctype and settings element.
    QTemporaryDir dir;
    QFile file(dir.filePath("a.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    FakePlatform fake;
    Form1 form(fake.platform());
    form.List1->addItems({dir.filePath("a.txt")});
    // SaveChoice pairs a path with a filter index: the first save picks filter 2 (the modern page)
    // and the second picks filter 0 (the classic page).
    fake.dialogs.saveAnswers = {SaveChoice(dir.filePath("page.html"), 2), SaveChoice(dir.filePath("page.htm"), 0)};
    form.Command2_Click();
    const QByteArray modern = readAll(dir.filePath("page.html"));
    QVERIFY(modern.startsWith("<!DOCTYPE html>"));
    QVERIFY(modern.contains("id=\"listweave-settings\""));
    QVERIFY(form.completionDialog());
    QCOMPARE(form.List1->selectedRows(), QList<int>{0});

    form.Command2_Click();
    // The second prompt opens on filter 2, the type picked at the first save, which shows the
    // choice carries over to the next prompt.
    QCOMPARE(fake.dialogs.saveRequests.at(1).selectedFilter, 2);
    QCOMPARE(readAll(dir.filePath("page.htm")), ClassicPage::render(form.document(), {}));
    QVERIFY(fake.messages.shown.isEmpty());
}

void TestDialogs::generateAgainReusesOpenDialog()
{
    // No entries are added; generation still writes the file and opens the completion dialog.
    QTemporaryDir dir;
    FakePlatform fake;
    Form1 form(fake.platform());
    fake.dialogs.saveAnswers = {dir.filePath("one.htm"), dir.filePath("two.htm")};
    form.Command2_Click();
    finish *first = form.completionDialog();
    // Unticking the first dialog's box lets the test tell a reused dialog from a new one, which
    // would start ticked.
    first->Check1->setChecked(false);
    form.Command2_Click();
    QCOMPARE(fake.dialogs.saveRequests.at(1).proposedPath, dir.filePath("one.htm")); // the last file chosen
    QCOMPARE(form.completionDialog(), first);
    QVERIFY(!first->Check1->isChecked());
    QVERIFY(QFile::exists(dir.filePath("two.htm")));

    first->close(); // unloaded: the next one is loaded afresh, ticked
    // The form's pointer clears only after events are processed, so QTRY_VERIFY spins the event
    // loop until it does or times out.
    QTRY_VERIFY(!form.completionDialog());
    fake.dialogs.saveAnswers = {dir.filePath("three.htm")};
    form.Command2_Click();
    QVERIFY(form.completionDialog()->Check1->isChecked());
}

void TestDialogs::generateCancelChangesNothing()
{
    FakePlatform fake;
    Form1 form(fake.platform());
    // A previous file name is set so the test can show that cancelling leaves it untouched.
    form.fname = QStringLiteral("/earlier.htm");
    form.Command2_Click(); // no answer: Cancel
    // Exactly one prompt is recorded: cancelling ends the command without asking again.
    QCOMPARE(fake.dialogs.saveRequests.size(), 1);
    QCOMPARE(form.fname, QStringLiteral("/earlier.htm"));
    QVERIFY(!form.completionDialog());
    QVERIFY(fake.messages.shown.isEmpty());
}

void TestDialogs::generateEmptyName()
{
    FakePlatform fake;
    Form1 form(fake.platform());
    // An empty name is not a cancel. It is a chosen answer, and it is refused with an error
    // message and no completion dialog.
    fake.dialogs.saveAnswers = {QString()};
    form.Command2_Click();
    QCOMPARE(fake.messages.texts(), QStringList{"请输入文件名"});
    QCOMPARE(fake.messages.shown.first().title, QStringLiteral("错误"));
    QVERIFY(!form.completionDialog());
}

void TestDialogs::generateUnwritableTarget()
{
    QTemporaryDir dir;
    FakePlatform fake;
    Form1 form(fake.platform());
    // The target lies in a subdirectory that does not exist, so the page file cannot be created.
    const QString target = dir.filePath("missing/page.htm");
    fake.dialogs.saveAnswers = {target};
    form.Command2_Click();
    QCOMPARE(fake.messages.shown.size(), 1);
    QCOMPARE(fake.messages.shown.first().title, QStringLiteral("错误"));
    QCOMPARE(fake.messages.shown.first().style, MessageBoxes::Warning);
    // The warning names the target in native separators, which is backslashes on Windows and
    // forward slashes elsewhere.
    QVERIFY(fake.messages.shown.first().text.contains(QDir::toNativeSeparators(target)));
    QVERIFY(!form.completionDialog());
    // The chosen name is still stored even though writing failed.
    QCOMPARE(form.fname, target);
}

void TestDialogs::generateBadColumnText()
{
    QTemporaryDir dir;
    FakePlatform fake;
    Form1 form(fake.platform());
    form.List1->addItems({"/a/x.txt"});
    // An empty column text is invalid, as tst_pagebuilder's "empty" row also shows.
    form.Text1->setText(QString());
    fake.dialogs.saveAnswers = {dir.filePath("page.htm")};
    form.Command2_Click();
    QCOMPARE(fake.messages.texts(), QStringList{"请输入1至99的整数"});
    QCOMPARE(fake.messages.shown.first().title, QStringLiteral("格式错误"));
    // The column text is checked before the save prompt opens: no request is recorded and no file
    // appears.
    QVERIFY(fake.dialogs.saveRequests.isEmpty());
    QVERIFY(!QFile::exists(dir.filePath("page.htm")));
}

void TestDialogs::completionOk_data()
{
    // Rows cover a ticked box with a browser, a cleared box, and a ticked box with no browser
    // available.
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("browserAvailable");
    QTest::newRow("ticked opens the page") << true << true;
    QTest::newRow("cleared only closes") << false << true;
    QTest::newRow("no browser: a message") << true << false;
}

void TestDialogs::completionOk()
{
    QFETCH(bool, ticked);
    QFETCH(bool, browserAvailable);
    QTemporaryDir dir;
    FakePlatform fake;
    fake.browser.available = browserAvailable;
    Form1 form(fake.platform());
    fake.dialogs.saveAnswers = {dir.filePath("page.htm")};
    form.Command2_Click();
    form.completionDialog()->Check1->setChecked(ticked);
    form.completionDialog()->Command1_Click();
    QTRY_VERIFY(!form.completionDialog());
    // The fake records the page's address even when no browser is available. The difference in
    // that row is the single message counted below.
    const QList<QUrl> expected = ticked ? QList<QUrl>{QUrl::fromLocalFile(dir.filePath("page.htm"))} : QList<QUrl>();
    QCOMPARE(fake.browser.addresses, expected);
    QCOMPARE(fake.messages.shown.size(), browserAvailable ? 0 : 1);
}

void TestDialogs::completionOutlivesMainWindow()
{
    QTemporaryDir dir;
    FakePlatform fake;
    Form1 form(fake.platform());
    form.show();
    fake.dialogs.saveAnswers = {dir.filePath("page.htm")};
    form.Command2_Click();
    // Command3 hides the main window. The completion dialog must still open the page afterwards.
    form.Command3_Click();
    QVERIFY(!form.isVisible());
    form.completionDialog()->Command1_Click();
    QCOMPARE(fake.browser.addresses, QList<QUrl>{QUrl::fromLocalFile(dir.filePath("page.htm"))});
}

void TestDialogs::aboutTexts()
{
    FakePlatform fake;
    // The About box is built directly, without a main window.
    frmAbout about(fake.platform());
    QCOMPARE(about.windowTitle(), QStringLiteral("关于 Listweave"));
    QCOMPARE(about.lblVersion->text(), QStringLiteral("版本 1.0.0"));
    QCOMPARE(about.lblTitle->text(), QStringLiteral("Listweave"));
    QCOMPARE(about.lblDescription->text(),
             QStringLiteral("    感谢您使用Vantro（Listweave)，本软件可将分散在不同路径中的多个文件统计归纳出一个超文本文件，"
                            "通过新生成的超文本文件可方便地查看以上您选择的多个文件。"));
    QCOMPARE(about.Label1->text(), QStringLiteral("Vantro Listweave　"));
    QCOMPARE(about.Label3->text(), contactAddress);
    // The About box has a fixed size, and Label3 uses a cursor whose hot spot is (12, 1).
    QCOMPARE(about.size(), QSize(382, 237));
    QCOMPARE(about.Label3->cursor().hotSpot(), QPoint(12, 1));
    QVERIFY(!(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
}

void TestDialogs::aboutOnce()
{
    FakePlatform fake;
    Form1 form(fake.platform());
    form.Command8_Click();
    // A second Command8 click must return the same open About box instead of creating another.
    frmAbout *first = form.aboutBox();
    form.Command8_Click();
    QCOMPARE(form.aboutBox(), first);
    // A tool window: no button in the task bar; still one that keeps the run going.
    QCOMPARE(first->windowType(), Qt::Tool);
    QVERIFY(first->testAttribute(Qt::WA_QuitOnClose));
    QTest::keyClick(first, Qt::Key_Escape); // Esc presses OK
    // Esc presses OK, which closes the box. The form's pointer clears only after events run, so
    // QTRY_VERIFY waits for it.
    QTRY_VERIFY(!form.aboutBox());
    form.Command8_Click();
    QVERIFY(form.aboutBox() && form.aboutBox()->isVisible());
}

void TestDialogs::mailLink()
{
    FakePlatform fake;
    frmAbout about(fake.platform());
    about.Label3_Click();
    // With a browser available, Label3 opens a mailto: URL built from contactAddress and shows no
    // message.
    QCOMPARE(fake.browser.addresses, QList<QUrl>{QUrl("mailto:" + contactAddress)});
    QVERIFY(fake.messages.shown.isEmpty());
    fake.browser.available = false; // no mail program: the address is shown instead
    about.Label3_Click();
    QVERIFY(fake.messages.shown.first().text.contains(contactAddress));
}

void TestDialogs::startSysInfo_data()
{
    // The two value lists hold zero or one entry, so a row can leave a registry value out
    // entirely.
    QTest::addColumn<QList<MemoryRegistry::Value>>("pathValue");     // none or one
    QTest::addColumn<QList<MemoryRegistry::Value>>("locationValue"); // none or one
    QTest::addColumn<bool>("readOnlyKeys");
    QTest::addColumn<QString>("started"); // empty: the message instead

    const QList<MemoryRegistry::Value> none;
    const QList<MemoryRegistry::Value> tool = {text("/usr/bin/sysinfo\0")};
    const QList<MemoryRegistry::Value> toolDirectory = {text("C:\\Tools\0")};
    // The tool directory joined with the program's file name. The launcher finds it only because
    // it is listed in ordinaryFiles.
    const QString located = QStringLiteral("C:\\Tools\\MSINFO32.EXE");
    QTest::newRow("text value: started directly") << tool << none << false << "/usr/bin/sysinfo";
    QTest::newRow("value without terminator") << QList{text("/usr/bin/sysinfo")} << none << false << "/usr/bin/sysinfo";
    // A value naming a program the launcher cannot start gives the message. With no location
    // value, there is no fallback to try.
    QTest::newRow("value naming no program") << QList{text("/nowhere\0")} << none << false << "";
    QTest::newRow("tool directory with the tool") << none << toolDirectory << false << located;
    QTest::newRow("tool directory without it") << none << QList{text("C:\\Empty\0")} << false << "";
    QTest::newRow("neither value") << none << none << false << "";
    QTest::newRow("value over 1024 bytes is missing")
        << QList{text(QByteArray(1100, 'x'))} << toolDirectory << false << located;
    // An empty value is not treated as missing: the message appears even though a tool directory
    // is set.
    QTest::newRow("value without data: message at once") << QList{text("")} << toolDirectory << false << "";
    QTest::newRow("DWORD value is no program") << QList{MemoryRegistry::Value{Registry::REG_DWORD, "\x1A\0\0\0"}}
                                               << none << false << "";
    // Keys restricted to KEY_READ must still be enough to find and start the tool.
    QTest::newRow("read access is enough") << tool << none << true << "/usr/bin/sysinfo";
}

void TestDialogs::startSysInfo()
{
    QFETCH(QList<MemoryRegistry::Value>, pathValue);
    QFETCH(QList<MemoryRegistry::Value>, locationValue);
    QFETCH(bool, readOnlyKeys);
    QFETCH(QString, started);
    FakePlatform fake;
    // A registry value is written only when its row supplies one.
    for (const MemoryRegistry::Value &value : pathValue)
        fake.registry.setValue(Registry::HKEY_LOCAL_MACHINE, sysInfoKey, "PATH", value);
    for (const MemoryRegistry::Value &value : locationValue)
        fake.registry.setValue(Registry::HKEY_LOCAL_MACHINE, locationKey, "MSINFO", value);
    if (readOnlyKeys) {
        fake.registry.restrictAccess(Registry::HKEY_LOCAL_MACHINE, sysInfoKey, Registry::KEY_READ);
        fake.registry.restrictAccess(Registry::HKEY_LOCAL_MACHINE, locationKey, Registry::KEY_READ);
    }
    // ordinaryFiles lists files that exist as plain files, and startable lists programs the fake
    // launcher agrees to run.
    fake.launcher.ordinaryFiles = {"C:\\Tools\\MSINFO32.EXE"};
    fake.launcher.startable = {"/usr/bin/sysinfo", "C:\\Tools\\MSINFO32.EXE"};

    frmAbout about(fake.platform());
    about.cmdSysInfo_Click();
    // An empty expected program means nothing may be started. Instead, exactly one plain message
    // with an empty title must appear.
    QCOMPARE(fake.launcher.started, started.isEmpty() ? QStringList() : QStringList{started});
    if (started.isEmpty()) {
        QCOMPARE(fake.messages.texts(), QStringList{"此时系统信息不可用"});
        QCOMPARE(fake.messages.shown.first().style, MessageBoxes::Plain);
        QCOMPARE(fake.messages.shown.first().title, QString()); // the application's name
    } else {
        QVERIFY(fake.messages.shown.isEmpty());
    }
}

void TestDialogs::getKeyValueDword()
{
    FakePlatform fake;
    // The byte array is built with an explicit length of 4, so the zero bytes after the first are
    // kept.
    fake.registry.setValue(Registry::HKEY_LOCAL_MACHINE, sysInfoKey, "Count", {Registry::REG_DWORD, QByteArray("\x1A\0\0\0", 4)});
    frmAbout about(fake.platform());
    QString value = QStringLiteral("left over");
    // A missing key returns false and clears the output string, replacing its "left over" text.
    QVERIFY(!about.GetKeyValue(Registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\Missing", "PATH", value));
    QCOMPARE(value, QString());
    // The character codes from last to first in hexadecimal ("0", "0", "1A"), read as a number.
    QVERIFY(about.GetKeyValue(Registry::HKEY_LOCAL_MACHINE, sysInfoKey, "Count", value));
    QCOMPARE(value, QStringLiteral("26"));
}

void TestDialogs::endToEnd()
{
    // As a person would: open a folder, pick files, add them, set the columns, generate,
    // confirm the completion dialog.
    QTemporaryDir files;
    QTemporaryDir output;
    for (const char *name : {"one.txt", "two.txt", "three.txt"})
        QFile(files.filePath(name)).open(QIODevice::WriteOnly);
    // The scope guard is declared before the form, so the form is destroyed first and the
    // directory is restored afterwards.
    const QString saved = QDir::currentPath();
    const auto restoreDirectory = qScopeGuard([&] { QDir::setCurrent(saved); }); // the browser moves it
    FakePlatform fake;
    {
        Form1 form(fake.platform());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.Dir1->setPath(files.path()));
        // A click on the first file and a shift-click on the third select all three files;
        // Command4 then adds them to the list.
        QTest::mouseClick(form.File1->viewport(), Qt::LeftButton, {}, form.File1->visualRect(form.File1->model()->index(0, 0)).center());
        QTest::mouseClick(form.File1->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          form.File1->visualRect(form.File1->model()->index(2, 0)).center());
        QCOMPARE(form.Label2->text(), QStringLiteral("增加-?->  two.txt"));
        QTest::mouseClick(form.Command4, Qt::LeftButton);
        form.Text1->selectAll();
        // Selecting the column text first makes the typed "2" replace it, giving two cells per
        // row.
        QTest::keyClicks(form.Text1, "2");
        fake.dialogs.saveAnswers = {output.filePath("index.htm")};
        QTest::mouseClick(form.Command2, Qt::LeftButton);
        QVERIFY(form.completionDialog());
        QTest::mouseClick(form.completionDialog()->Command1, Qt::LeftButton);

        const QString page = QString::fromUtf8(readAll(output.filePath("index.htm")));
        // Three entries in two columns fill 2 rows of 2 cells, which leaves exactly one empty
        // filler cell.
        QCOMPARE(page.count("<tr>"), 2);
        QCOMPARE(page.count("      &nbsp;\r\n"), 1);
        for (const char *name : {"one", "two", "three"})
            QVERIFY(page.contains(QStringLiteral("<a href='%1%2.txt'>").arg(QDir::toNativeSeparators(files.path() + '/'), name)));
        QVERIFY(page.contains(QStringLiteral(">three</font>")));
        QCOMPARE(fake.browser.addresses, QList<QUrl>{QUrl::fromLocalFile(output.filePath("index.htm"))});
    }
}

void TestDialogs::textsFit()
{
    FakePlatform fake;
    frmAbout about(fake.platform());
    // The completion dialog is built directly from the fake browser and message boxes, with a
    // file-name supplier that returns an empty string.
    finish completion(fake.browser, fake.messages, [] { return QString(); });
    for (QWidget *window : {static_cast<QWidget *>(&about), static_cast<QWidget *>(&completion)}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // clippedTexts lists the texts that do not fit their controls, and the failure message
        // prints them.
        const QStringList clipped = clippedTexts(window);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
    }
}

// A point of each control's background, sampled from the shown windows, against the design. The
// About box's labels are transparent: its background picture shows through them.
void TestDialogs::paintsDesignColours()
{
    FakePlatform fake;
    finish completion(fake.browser, fake.messages, [] { return QString(); });
    completion.show();
    QVERIFY(QTest::qWaitForWindowExposed(&completion));
    const PaintedWindow completionPainted(&completion);
    // The painted image is saved as an artefact under the window's name, so a failure can be
    // inspected afterwards.
    QVERIFY(completionPainted.saveArtefact(QStringLiteral("finish")));
    const QColor green(0x00, 0xC0, 0x00);
    QStringList wrong = wrongColours(completionPainted, {
        {"finish", &completion, {5, 5}, green},
        {"Frame1", completion.Frame1, {-5, -5}, green},
        {"Check1", completion.Check1, {-2, 1}, green},
        {"Label1", completion.Label1, {-2, -2}, green},
    });

    frmAbout about(fake.platform());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const PaintedWindow aboutPainted(&about);
    QVERIFY(aboutPainted.saveArtefact(QStringLiteral("frmabout")));
    // For each transparent label, the expected colour is the background picture's pixel under the
    // label's bottom-right corner, mapped into About-box coordinates.
    const QImage picture = AboutArtwork::background().toImage();
    QList<Sample> transparent;
    for (QLabel *label : {about.lblDescription, about.lblTitle, about.lblVersion, about.Label4,
                          static_cast<QLabel *>(about.Label3), about.Label1}) {
        const QPoint corner(label->width() - 1, label->height() - 1);
        // The first 12 characters of the label's text name the sample in failure messages.
        transparent.append({label->text().left(12), label, corner,
                            picture.pixelColor(label->mapTo(&about, corner))});
    }
    wrong += wrongColours(aboutPainted, transparent);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
}

// QTEST_MAIN creates a full application object, which the widget tests here need.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
