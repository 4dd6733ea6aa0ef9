// Opening a page again in the main window: Ctrl+O, and a single page dropped or opened with.
#include "controls/controlcolours.h"
#include "controls/listcontrol.h"
#include "controls/shapecontrol.h"
#include "mainwindow/form1.h"
#include "system/filenamebytes.h"
#include "system/localpaths.h"
#include "page/classicpage.h"
#include "platform/fakeplatform.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

Q_DECLARE_METATYPE(PageDocument)

namespace {

// A folder of files to link, and of pages.
class Fixture
{
public:
    Fixture()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("sub"));
        for (const char *name : {"a.txt", "b c.txt", "sub/总结.doc"})
            QFile(path(QString::fromUtf8(name))).open(QIODevice::WriteOnly);
    }
    QString path(const QString &relative) const { return QDir::toNativeSeparators(m_dir.filePath(relative)); }
    // Full names are taken as they are, and those that start with "/" start at this system's root
    // (on Windows its drive's); files that do not exist are linked all the same.
    QStringList paths(const QStringList &names) const
    {
        QStringList result;
        for (const QString &name : names) {
            if (isAbsoluteLocalPath(name))
                result << name;
            else if (name.startsWith('/'))
                result << QDir::toNativeSeparators(QDir::rootPath() + name.mid(1));
            else
                result << path(name);
        }
        return result;
    }

private:
    QTemporaryDir m_dir;
};

QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page that a document with these entries makes, written as the window and the command line
// write it; its bytes.
QByteArray writtenPage(PageDocument document, const QStringList &entries, const QString &pageFile)
{
    document.entries = entries;
    QString error;
    if (writePage(pageFile, document, &error) != SaveOutcome::Written)
        return {};
    // The modern page's details come from the files, so it is read back as written.
    return document.format == PageFormat::Classic ? ClassicPage::render(document, pageFolderOf(pageFile).real)
                                                  : readAll(pageFile);
}

QByteArray pageOf(const QStringList &entries, const QString &pageFile)
{
    PageDocument settings;
    settings.style.titleText = QStringLiteral("上周");
    settings.style.look.cellColour = 0x00123456;
    settings.columnText = QStringLiteral("3");
    return writtenPage(settings, entries, pageFile);
}

#ifndef Q_OS_WIN
QString keptByte(uchar byte)
{
    return QString(QChar(char16_t(0xDC00 + byte)));
}
#endif

// Everything of the window that opening a page may change.
struct WindowState
{
    PageDocument settings;
    QString saveAsName;
    int saveAsFilter;
    QString hint;

    explicit WindowState(const Form1 &form)
        : settings(form.document())
        , saveAsName(form.CommonDialog1->FileName)
        , saveAsFilter(form.CommonDialog1->FilterIndex)
        , hint(form.Label2->text())
    {
    }
    bool operator==(const WindowState &) const = default;
};

// A window that is not as it starts: entries, a style and a hint of its own.
void giveStateOfItsOwn(Form1 &form, FakePlatform &fake, const Fixture &files)
{
    form.appendPaths({files.path("a.txt"), files.path("b c.txt")});
    form.Text2->setText(QStringLiteral("本周"));
    form.Text1->setText(QStringLiteral("4"));
    form.Check1->setChecked(false);
    fake.dialogs.colourAnswers = {0x00010203};
    form.Command10_Click();
    fake.dialogs.fontAnswers = {FontChoice{QStringLiteral("幼圆"), 18, 0x000000FF}};
    form.Command11_Click();
}

enum class Way { DropOnWindow, DropOnList, OpenWith };

// Offers paths to the window as a file manager drops them, or as "Open with" names them.
void offer(Form1 &form, Way way, const QStringList &paths)
{
    if (way == Way::OpenWith) {
        form.appendPaths(paths);
        return;
    }
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    QMimeData data;
    data.setUrls(urls);
    QWidget *target = way == Way::DropOnList ? form.List1->viewport() : static_cast<QWidget *>(&form);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
}

} // namespace

class TestReopen : public QObject
{
    Q_OBJECT

private slots:
    void openingGivesTheSamePage_data();
    void openingGivesTheSamePage();
    void keepsWhatThePageDoesNotChange();
    void refusesWhatItCannotRead_data();
    void refusesWhatItCannotRead();
    void missingFilesAreCounted();
    void movedPageReopensWhole_data();
    void movedPageReopensWhole();
    void refusesFilesThatAreNoPages_data();
    void refusesFilesThatAreNoPages();
    void saveAsProposesTheOpenedPage();
#ifndef Q_OS_WIN
    void pageNameNotUtf8();
#endif
    void ctrlOOpensThePageDialog_data();
    void ctrlOOpensThePageDialog();
    void singlePageAsks_data();
    void singlePageAsks();
    void othersAreAddedWithoutAQuestion_data();
    void othersAreAddedWithoutAQuestion();
};

void TestReopen::openingGivesTheSamePage_data()
{
    QTest::addColumn<PageDocument>("settings");
    QTest::addColumn<QStringList>("entries");
    const QStringList files = {"a.txt", "b c.txt", "sub/总结.doc"};
    QTest::newRow("design defaults") << PageDocument() << files;

    PageDocument styled;
    PageLook &look = styled.style.look;
    look.pageBackground = 0x00102030;
    look.titleColour = 0x000000FF;
    look.titleFace = QStringLiteral("幼圆");
    look.titleSize = 18;
    styled.style.titleText = QStringLiteral("<b>R&D</b>\r\n第二行");
    look.tableBackground = 0x0000FF00;
    look.borderColour = 0x00FF0000;
    look.cellColour = 0x00ABCDEF;
    look.cellFace = QStringLiteral("Tom's & Co");
    look.cellSize = 9.75f;
    styled.style.shortCaptions = false;
    styled.columnText = QStringLiteral("3");
    QTest::newRow("every style option, full captions") << styled << files;
    styled.columnText = QStringLiteral("99");
    QTest::newRow("more columns than entries") << styled << files;
    styled.format = PageFormat::Modern;
    styled.columnText = QStringLiteral("4");
    QTest::newRow("modern page, every style option") << styled << files;
    styled.links = LinkStyle::Absolute;
    QTest::newRow("modern page, absolute links") << styled << files;

    PageDocument relative;
    relative.links = LinkStyle::Relative;
    QTest::newRow("relative links") << relative << QStringList{"a.txt", "sub/总结.doc", "/srv/elsewhere.txt"};
    relative.style.shortCaptions = false;
    QTest::newRow("relative links, full captions") << relative << QStringList{"sub/总结.doc", "/srv/elsewhere.txt"};

#ifndef Q_OS_WIN
    QTest::newRow("names not UTF-8 and hostile")
        << PageDocument() << QStringList{"bad" + keptByte(0xFF) + ".txt", "line\nbreak.txt", "it's #1 & 50%.txt",
                                         "<b>x>.txt", "/data/" + keptByte(0xFE) + "/y"};
#else
    // No relative path leads to another drive or a share: their links stay full.
    const QStringList drives = {"a.txt", "C:\\srv\\elsewhere.txt", "Z:\\elsewhere.txt", "\\\\server\\share\\x"};
    QTest::newRow("drives and a share") << PageDocument() << drives;
    QTest::newRow("drives and a share, relative links") << relative << drives;
    PageDocument modernRelative;
    modernRelative.format = PageFormat::Modern;
    modernRelative.links = LinkStyle::Relative;
    QTest::newRow("modern page, drives and a share, relative links") << modernRelative << drives;
    QTest::newRow("hostile names") << PageDocument() << QStringList{"it's #1 & 50%.txt", "<b>x>.txt"};
#endif
    PageDocument empty;
    empty.style.titleText = QStringLiteral("空");
    QTest::newRow("no entries") << empty << QStringList();
}

// A page opened in a fresh window and written again by the window is the same page, byte for
// byte, and the controls hold the values it was made from.
void TestReopen::openingGivesTheSamePage()
{
    QFETCH(PageDocument, settings);
    QFETCH(QStringList, entries);
    Fixture files;
    const QString pageFile = files.path("page.htm");
    const QByteArray page = writtenPage(settings, files.paths(entries), pageFile);
    QVERIFY(!page.isEmpty());

    FakePlatform fake;
    Form1 form(fake.platform());
    QVERIFY(form.openPage(pageFile));
    QVERIFY(fake.messages.shown.isEmpty());
    QString error;
    QVERIFY2(form.buldhtm(files.path("again.htm"), &error), qPrintable(error));
    QCOMPARE(readAll(files.path("again.htm")), page);

    const PageDocument restored = form.document();
    QCOMPARE(form.List1->entries(), files.paths(entries));
    QCOMPARE(restored.links, settings.links);
    QCOMPARE(form.Text2->text(), settings.style.titleText);
    QCOMPARE(bgr2rgb(BackColor(form.Text2)), bgr2rgb(settings.style.look.pageBackground));
    QCOMPARE(bgr2rgb(ForeColor(form.Text2)), bgr2rgb(settings.style.look.titleColour));
    QCOMPARE(form.Text2->font().family(), settings.style.look.titleFace);
    QCOMPARE(csize(restored.style.look.titleSize), csize(settings.style.look.titleSize));
    QVERIFY(form.Text2->font().bold()); // only face and size come from the page
    QCOMPARE(bgr2rgb(BackColor(form.Label3)), bgr2rgb(settings.style.look.tableBackground));
    QCOMPARE(bgr2rgb(form.Shape1->BorderColor()), bgr2rgb(settings.style.look.borderColour));
    if (!entries.isEmpty()) { // a page without cells holds no cell style
        QCOMPARE(bgr2rgb(ForeColor(form.Label3)), bgr2rgb(settings.style.look.cellColour));
        QCOMPARE(form.Label3->font().family(), settings.style.look.cellFace);
        QCOMPARE(csize(restored.style.look.cellSize), csize(settings.style.look.cellSize));
        QCOMPARE(form.Check1->isChecked(), settings.style.shortCaptions);
        QCOMPARE(form.Text1->text(), settings.columnText);
    }
    // Sizes the window starts with come back exactly.
    if (settings.style.look.titleSize == PageLook().titleSize)
        QCOMPARE(restored.style.look.titleSize, PageLook().titleSize);
}

// What the page does not say is kept: a size of the window's that writes the page's size digit, a
// column text that gives the page's cells per row, and the cell style beside a page without cells.
void TestReopen::keepsWhatThePageDoesNotChange()
{
    Fixture files;
    PageDocument settings;
    settings.style.look.titleSize = 19; // HTML size 5, as 20 is
    settings.columnText = QStringLiteral("3");
    QVERIFY(!writtenPage(settings, files.paths({"a.txt"}), files.path("page.htm")).isEmpty());
    settings.style.titleText = QStringLiteral("空");
    const QByteArray empty = writtenPage(settings, {}, files.path("empty.htm"));
    QVERIFY(!empty.isEmpty());

    FakePlatform fake;
    Form1 form(fake.platform());
    fake.dialogs.fontAnswers = {FontChoice{QStringLiteral("楷体_GB2312"), 20, 0x00FF0000}};
    form.Command9_Click();
    form.Text1->setText(QStringLiteral("3.5"));
    QVERIFY(form.openPage(files.path("page.htm")));
    QCOMPARE(form.Text2->font().pointSizeF(), 20.0);
    QCOMPARE(form.Text1->text(), QStringLiteral("3.5"));

    form.Text1->setText(QStringLiteral("7"));
    form.Check1->setChecked(false);
    fake.dialogs.fontAnswers = {FontChoice{QStringLiteral("黑体"), 40, 0x00123456}};
    form.Command11_Click();
    QVERIFY(form.openPage(files.path("empty.htm")));
    QCOMPARE(form.List1->ListCount(), 0);
    QCOMPARE(form.Text2->text(), QStringLiteral("空"));
    QCOMPARE(form.Text1->text(), QStringLiteral("7"));
    QVERIFY(!form.Check1->isChecked());
    QCOMPARE(form.Label3->font().family(), QStringLiteral("黑体"));
    QCOMPARE(form.Label3->font().pointSizeF(), 40.0);
    QCOMPARE(ForeColor(form.Label3), ColourValue(0x00123456));
}

void TestReopen::refusesWhatItCannotRead_data()
{
    QTest::addColumn<QByteArray>("bytes"); // null: no such file
    QTest::addColumn<QString>("reason");
    QTest::newRow("page of another program")
        << QByteArray("<html>\r\n<head>\r\n<title>Index</title>\r\n</head>\r\n</html>\r\n") << "不是 Listweave";
    PageDocument settings;
    settings.entries = QStringList{QDir::toNativeSeparators(QDir::rootPath() + "a/one.txt"),
                                   QDir::toNativeSeparators(QDir::rootPath() + "a/two.txt")};
    const QByteArray page = ClassicPage::render(settings, {});
    QTest::newRow("page cut off") << page.left(page.indexOf("two")) << "中断";
    QTest::newRow("caption edited") << QByteArray(page).replace(">two<", ">deux<") << "链接文字“deux”";
    QTest::newRow("no such file") << QByteArray() << "";
}

// A page that cannot be read is named in a warning that says why, and the window stays as it was.
void TestReopen::refusesWhatItCannotRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    Fixture files;
    const QString pageFile = files.path("page.htm");
    if (!bytes.isNull()) {
        QFile file(pageFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    FakePlatform fake;
    Form1 form(fake.platform());
    giveStateOfItsOwn(form, fake, files);
    const WindowState before(form);

    QVERIFY(!form.openPage(pageFile));
    QCOMPARE(fake.messages.shown.size(), 1);
    const FakeMessages::Shown &warning = fake.messages.shown.first();
    QCOMPARE(warning.style, MessageBoxes::Warning);
    QVERIFY2(warning.text.contains(QDir::toNativeSeparators(pageFile)) && warning.text.contains(reason),
             qPrintable(warning.text));
    QVERIFY(WindowState(form) == before);
}

void TestReopen::missingFilesAreCounted()
{
    Fixture files;
    const QStringList entries = files.paths({"a.txt", "/gone/x.txt", "sub", "/gone/y.txt"});
    QVERIFY(!pageOf(entries, files.path("page.htm")).isEmpty());
    FakePlatform fake;
    Form1 form(fake.platform());
    QVERIFY(form.openPage(files.path("page.htm")));
    QCOMPARE(form.List1->entries(), entries);
    QCOMPARE(form.Label2->text(), QStringLiteral("打开网页-?->  4 个文件，其中 3 个已不存在"));
    QVERIFY(!pageOf(files.paths({"a.txt"}), files.path("page.htm")).isEmpty());
    QVERIFY(form.openPage(files.path("page.htm")));
    QCOMPARE(form.Label2->text(), QStringLiteral("打开网页-?->  1 个文件"));
}

void TestReopen::movedPageReopensWhole_data()
{
    QTest::addColumn<PageDocument>("settings");
    PageDocument classic;
    classic.links = LinkStyle::Relative;
    QTest::newRow("design's page, relative links") << classic;
    PageDocument modern;
    modern.format = PageFormat::Modern;
    QTest::newRow("modern page") << modern;
    modern.links = LinkStyle::Relative;
    modern.style.shortCaptions = false;
    QTest::newRow("modern page, relative links, full names") << modern;
}

// A page kept with its files opens from the folder it was moved to, with every file found, and
// writes the same page again there.
void TestReopen::movedPageReopensWhole()
{
    QFETCH(PageDocument, settings);
    Fixture files;
    QVERIFY(QDir().mkpath(files.path("site/docs")));
    for (const char *name : {"site/a.txt", "site/docs/b c.txt"})
        QVERIFY(QFile(files.path(name)).open(QIODevice::WriteOnly));
    const QByteArray page = writtenPage(settings, files.paths({"site/a.txt", "site/docs/b c.txt"}), files.path("site/index.htm"));
    QVERIFY(!page.isEmpty());
    QVERIFY(QDir().rename(files.path("site"), files.path("moved")));

    FakePlatform fake;
    Form1 form(fake.platform());
    QVERIFY(form.openPage(files.path("moved/index.htm")));
    QCOMPARE(form.List1->entries(), files.paths({"moved/a.txt", "moved/docs/b c.txt"}));
    QCOMPARE(form.Label2->text(), QStringLiteral("打开网页-?->  2 个文件"));
    QString error;
    QVERIFY2(form.buldhtm(files.path("moved/index.htm"), &error), qPrintable(error));
    QCOMPARE(readAll(files.path("moved/index.htm")), page);
}

void TestReopen::refusesFilesThatAreNoPages_data()
{
    QTest::addColumn<QString>("fileName"); // empty: a named pipe made for the test
    QTest::addColumn<QString>("reason");
#ifndef Q_OS_WIN // tst_windowsplatform opens Windows' devices and pipes
    QTest::newRow("endless device") << "/dev/zero" << "它是字符设备";
    QTest::newRow("named pipe") << QString() << "它是命名管道";
#endif
    QTest::newRow("folder") << QDir::rootPath() << "它是文件夹";
}

// Only a regular file is read as a page: a device could be endless and a pipe waits for a writer.
void TestReopen::refusesFilesThatAreNoPages()
{
    QFETCH(QString, fileName);
    QFETCH(QString, reason);
    Fixture files;
#ifndef Q_OS_WIN
    if (fileName.isEmpty()) {
        fileName = files.path("pipe.htm");
        QCOMPARE(mkfifo(QFile::encodeName(fileName).constData(), 0600), 0);
    }
#endif
    FakePlatform fake;
    Form1 form(fake.platform());
    QVERIFY(!form.openPage(fileName));
    QCOMPARE(fake.messages.shown.size(), 1);
    QVERIFY2(fake.messages.shown.first().text.contains(reason), qPrintable(fake.messages.shown.first().text));
}

// Save As proposes the page opened, on its own type, after a page opened by a relative name too.
void TestReopen::saveAsProposesTheOpenedPage()
{
    Fixture files;
    QVERIFY(!pageOf(files.paths({"a.txt"}), files.path("page.htm")).isEmpty());
    const QString startDirectory = QDir::currentPath();
    const auto restoreDirectory = qScopeGuard([&] { QDir::setCurrent(startDirectory); });
    QVERIFY(QDir::setCurrent(files.path("sub")));
    FakePlatform fake;
    Form1 form(fake.platform());
    QVERIFY(form.openPage(QStringLiteral("../page.htm")));
    form.Command2_Click(); // cancelled
    QCOMPARE(fake.dialogs.saveRequests.size(), 1);
    QCOMPARE(fake.dialogs.saveRequests.first().proposedPath, files.path("page.htm"));
    QCOMPARE(fake.dialogs.saveRequests.first().selectedFilter, 0);
    QCOMPARE(fake.dialogs.saveRequests.first().filters.first().second, QStringLiteral("*.htm"));
}

#ifndef Q_OS_WIN
// A page whose name is not UTF-8 opens by its bytes, and Save As proposes that very name.
void TestReopen::pageNameNotUtf8()
{
    Fixture files;
    const QString pageFile = files.path("page" + keptByte(0xFF) + ".htm");
    const auto removePage = qScopeGuard([&] { ::unlink(encodeFileName(pageFile).constData()); }); // Qt cannot name it
    QVERIFY(!pageOf(files.paths({"a.txt"}), pageFile).isEmpty());
    FakePlatform fake;
    Form1 form(fake.platform());
    fake.messages.answers = {MessageBoxes::Yes};
    offer(form, Way::OpenWith, {pageFile});
    QCOMPARE(fake.messages.asked.size(), 1);
    QCOMPARE(form.List1->entries(), files.paths({"a.txt"}));
    QCOMPARE(form.CommonDialog1->FileName, pageFile);
}
#endif

void TestReopen::ctrlOOpensThePageDialog_data()
{
    // Before Ctrl+O: whether the window was given a list and style of its own, then whether that
    // was saved with Generate or replaced by a page opened; then the page chosen in the Open
    // dialog (empty: the dialog is cancelled), and the answer to the question, if one is asked.
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("savedOrOpened"); // "saved", "opened" or empty
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<MessageBoxes::Answer>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("fresh window: no question") << false << "" << "page.htm" << false << MessageBoxes::Cancel << true;
    QTest::newRow("dialog cancelled") << true << "" << "" << false << MessageBoxes::Cancel << false;
    QTest::newRow("unsaved list: replaced when answered so")
        << true << "" << "page.htm" << true << MessageBoxes::Yes << true;
    QTest::newRow("unsaved list: kept on Cancel") << true << "" << "page.htm" << true << MessageBoxes::Cancel << false;
    QTest::newRow("unsaved list, no page: a warning, no question")
        << true << "" << "a.txt" << false << MessageBoxes::Cancel << false;
    QTest::newRow("list saved: no question") << true << "saved" << "page.htm" << false << MessageBoxes::Cancel << true;
    QTest::newRow("list opened: no question") << true << "opened" << "page.htm" << false << MessageBoxes::Cancel
                                              << true;
}

// Ctrl+O opens a page chosen in the Open dialog; a list changed since it was last saved or opened
// is replaced only once the user answers so.
void TestReopen::ctrlOOpensThePageDialog()
{
    QFETCH(bool, changed);
    QFETCH(QString, savedOrOpened);
    QFETCH(QString, chosen);
    QFETCH(bool, asks);
    QFETCH(MessageBoxes::Answer, answer);
    QFETCH(bool, replaced);
    Fixture files;
    const QStringList entries = files.paths({"sub/总结.doc", "a.txt"});
    QVERIFY(!pageOf(entries, files.path("page.htm")).isEmpty());
    QVERIFY(!pageOf(files.paths({"b c.txt"}), files.path("sub/other.htm")).isEmpty());
    FakePlatform fake;
    Form1 form(fake.platform());
    if (changed)
        giveStateOfItsOwn(form, fake, files);
    if (savedOrOpened == "opened")
        QVERIFY(form.openPage(files.path("sub/other.htm")));
    if (savedOrOpened == "saved") {
        fake.dialogs.saveAnswers = {SaveChoice(files.path("sub/saved.htm"))};
        form.Command2_Click();
        QVERIFY(QFile::exists(files.path("sub/saved.htm")));
    }
    const WindowState before(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    fake.dialogs.openAnswers = {chosen.isEmpty() ? std::nullopt : std::optional(files.path(chosen))};
    fake.messages.answers = {answer};
    QTest::keyClick(form.List1, Qt::Key_O, Qt::ControlModifier);

    QCOMPARE(fake.dialogs.openRequests.size(), 1);
    const FileRequest &request = fake.dialogs.openRequests.first();
    QCOMPARE(request.filters.first().second, QStringLiteral("*.htm;*.html"));
    QCOMPARE(request.selectedFilter, 0);
    // The dialog starts in the folder of the page last saved or opened.
    if (!savedOrOpened.isEmpty())
        QCOMPARE(QDir::toNativeSeparators(QFileInfo(request.proposedPath).absolutePath()), files.path("sub"));
    QCOMPARE(fake.messages.asked.size(), asks ? 1 : 0);
    if (asks) {
        const MessageBoxes::Question &question = fake.messages.asked.first();
        QVERIFY2(question.text.contains(QStringLiteral("未保存")) && question.text.contains(files.path(chosen)),
                 qPrintable(question.text));
        QCOMPARE(question.yes, QStringLiteral("替换"));
        QVERIFY(question.no.isEmpty()); // two answers: replace, or keep the list
        QCOMPARE(question.cancel, QStringLiteral("取消"));
    }
    if (replaced) {
        QCOMPARE(form.List1->entries(), entries);
        QCOMPARE(form.Text2->text(), QStringLiteral("上周"));
        QCOMPARE(form.Text1->text(), QStringLiteral("3"));
        // Opened, the page's list counts as saved, and the next Ctrl+O starts in its folder.
        fake.dialogs.openAnswers = {files.path("sub/other.htm")};
        QTest::keyClick(form.List1, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(QDir::toNativeSeparators(QFileInfo(fake.dialogs.openRequests.last().proposedPath).absolutePath()),
                 files.path(""));
        QCOMPARE(form.List1->entries(), files.paths({"b c.txt"}));
        QCOMPARE(fake.messages.asked.size(), asks ? 1 : 0);
    } else {
        QVERIFY(WindowState(form) == before);
    }
    QCOMPARE(fake.messages.shown.size(), chosen == "a.txt" ? 1 : 0);
}

void TestReopen::singlePageAsks_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<MessageBoxes::Answer>("answer");
    const QList<std::pair<const char *, Way>> ways = {
        {"dropped on the window", Way::DropOnWindow}, {"dropped on the list", Way::DropOnList}, {"opened with", Way::OpenWith}};
    const QList<std::pair<const char *, MessageBoxes::Answer>> answers = {
        {"opens it", MessageBoxes::Yes}, {"adds it as a file", MessageBoxes::No}, {"cancel changes nothing", MessageBoxes::Cancel}};
    for (const auto &[wayName, way] : ways) {
        for (const auto &[answerName, answer] : answers)
            QTest::addRow("%s: %s", wayName, answerName) << way << answer;
    }
}

// A single page from outside asks what to do with it; each answer does what it says.
void TestReopen::singlePageAsks()
{
    QFETCH(Way, way);
    QFETCH(MessageBoxes::Answer, answer);
    Fixture files;
    const QString pageFile = files.path("page.htm");
    const QStringList entries = files.paths({"sub/总结.doc", "/gone/x.txt"});
    QVERIFY(!pageOf(entries, pageFile).isEmpty());
    FakePlatform fake;
    Form1 form(fake.platform());
    giveStateOfItsOwn(form, fake, files);
    const WindowState before(form);
    fake.messages.answers = {answer};

    offer(form, way, {pageFile});
    QTRY_COMPARE(fake.messages.asked.size(), 1); // after a drop, once the drop has ended
    const MessageBoxes::Question &question = fake.messages.asked.first();
    QVERIFY2(question.text.contains(QDir::toNativeSeparators(pageFile)), qPrintable(question.text));
    QCOMPARE((QStringList{question.yes, question.no, question.cancel}), (QStringList{"打开网页", "作为文件加入", "取消"}));
    switch (answer) {
    case MessageBoxes::Yes:
        QCOMPARE(form.List1->entries(), entries);
        QCOMPARE(form.Text2->text(), QStringLiteral("上周"));
        QCOMPARE(ForeColor(form.Label3), ColourValue(0x00123456));
        QCOMPARE(form.CommonDialog1->FileName, pageFile);
        QCOMPARE(form.Label2->text(), QStringLiteral("打开网页-?->  2 个文件，其中 1 个已不存在"));
        break;
    case MessageBoxes::No:
        QCOMPARE(form.List1->entries(), before.settings.entries + QStringList{pageFile});
        QCOMPARE(form.Text2->text(), before.settings.style.titleText);
        QCOMPARE(form.Label2->text(), QStringLiteral("增加-?->  1 个文件"));
        break;
    case MessageBoxes::Cancel:
        QVERIFY(WindowState(form) == before);
        break;
    }
    QVERIFY(fake.messages.shown.isEmpty());
}

void TestReopen::othersAreAddedWithoutAQuestion_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QStringList>("names");
    for (const auto &[wayName, way] : {std::pair("dropped", Way::DropOnWindow), std::pair("opened with", Way::OpenWith)}) {
        QTest::addRow("page and a file %s", wayName) << way << QStringList{"page.htm", "a.txt"};
        QTest::addRow("a file that is not a page %s", wayName) << way << QStringList{"a.txt"};
        QTest::addRow("a page damaged %s", wayName) << way << QStringList{"cut.htm"};
        QTest::addRow("a folder holding a page %s", wayName) << way << QStringList{"pages"};
    }
}

void TestReopen::othersAreAddedWithoutAQuestion()
{
    QFETCH(Way, way);
    QFETCH(QStringList, names);
    Fixture files;
    const QByteArray page = pageOf(files.paths({"a.txt"}), files.path("page.htm"));
    QVERIFY(QDir(files.path(".")).mkdir("pages"));
    QVERIFY(!pageOf(files.paths({"a.txt"}), files.path("pages/index.htm")).isEmpty());
    QFile cut(files.path("cut.htm"));
    QVERIFY(cut.open(QIODevice::WriteOnly) && cut.write(page.left(page.size() / 2)) > 0);
    cut.close();
    FakePlatform fake;
    Form1 form(fake.platform());
    offer(form, way, files.paths(names));
    QCoreApplication::processEvents(); // a question after a drop would be due now
    QVERIFY(fake.messages.asked.isEmpty());
    QVERIFY(fake.messages.shown.isEmpty());
    const QStringList added = names == QStringList{"pages"} ? files.paths({"pages/index.htm"}) : files.paths(names);
    QCOMPARE(form.List1->entries(), added);
}

QTEST_MAIN(TestReopen)
#include "tst_reopen.moc"
