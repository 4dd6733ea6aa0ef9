// The command line through the real program, started as a user starts it: with no display at all.
#include "mainwindow/form1.h"
#include "page/pagewriter.h"
#include "platform/fakeplatform.h"
#include "platform/listcontrol.h"

#ifdef CHROMIUM_EXECUTABLE
#include "page/chromiumview.h"
#endif

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program without DISPLAY, WAYLAND_DISPLAY or a chosen Qt platform, as in a plain shell.
Run runListweave(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LISTWEAVE_EXECUTABLE), arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Folders of files to link: "files" with a subfolder and a hidden file, "more" with one file.
class Fixture
{
public:
    Fixture()
    {
        QDir root(m_dir.path());
        root.mkpath(QStringLiteral("files/sub"));
        root.mkpath(QStringLiteral("more"));
        for (const char *name : {"files/b.txt", "files/a b.txt", "files/.hidden", "files/sub/deep.txt",
                                 "more/总结.doc"})
            writeFile(path(QString::fromUtf8(name)), name);
    }
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

private:
    QTemporaryDir m_dir;
};

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void pageEqualsTheWindowsPage_data();
    void pageEqualsTheWindowsPage();
    void errorsLeaveThePageWhole_data();
    void errorsLeaveThePageWhole();
    void helpAndVersion();
#ifdef CHROMIUM_EXECUTABLE
    void relativeLinksSurviveAMove();
#endif
};

void TestCommandLine::pageEqualsTheWindowsPage_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("styled"); // the style options below, set in the window by its commands
    QTest::addColumn<bool>("fromStandardInput");
    QTest::newRow("start values") << QStringList() << false << false;
    QTest::newRow("full names in 3 columns") << QStringList{"--full-names", "--columns", "3"} << false << false;
    QTest::newRow("list on standard input") << QStringList{"--from-file", "-"} << false << true;
    QTest::newRow("every style option")
        << QStringList{"--title", "<b>文件</b> & more", "--page-colour", "#102030", "--title-colour", "#FF0000",
                       "--table-colour", "#00ff00", "--border-colour", "#0000FF", "--cell-colour", "#abcdef",
                       "--title-font", "幼圆,18", "--cell-font", "宋体,9.75"}
        << true << false;
}

void TestCommandLine::pageEqualsTheWindowsPage()
{
    QFETCH(QStringList, options);
    QFETCH(bool, styled);
    QFETCH(bool, fromStandardInput);
    Fixture files;
    const QStringList paths = {files.path("files"), files.path("more/总结.doc"), files.path("files/b.txt")};
    const QString page = files.path("page.htm");
    const Run run = fromStandardInput ? runListweave(QStringList{"-o", page} + options, paths.join('\n').toUtf8() + "\n")
                                      : runListweave(QStringList{"-o", page} + options + paths);
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.isEmpty() && run.err.isEmpty()); // success says nothing

    FakePlatform fake;
    Form1 form(fake.platform());
    form.appendPaths(paths);
    form.Check1->setChecked(!options.contains("--full-names"));
    if (options.contains("--columns"))
        form.Text1->setText(options.at(options.indexOf("--columns") + 1));
    if (styled) {
        form.Text2->setText(QStringLiteral("<b>文件</b> & more"));
        fake.dialogs.colourAnswers = {0x302010, 0xFF0000, 0x00FF00};
        form.Command6_Click();  // page background
        form.Command7_Click();  // border
        form.Command10_Click(); // table background
        fake.dialogs.fontAnswers = {FontChoice{QStringLiteral("幼圆"), 18, 0x0000FF},
                                    FontChoice{QStringLiteral("宋体"), 9.75f, 0xEFCDAB}};
        form.Command9_Click();  // title font and colour
        form.Command11_Click(); // cell font and colour
    }
    QCOMPARE(form.List1->ListCount(), 3); // the folder's two files, the document; b.txt once
    QCOMPARE(readAll(page), PageWriter::render(form.pageContent()).value());
}

void TestCommandLine::errorsLeaveThePageWhole_data()
{
    QTest::addColumn<QStringList>("arguments"); // the page, then the folder "files"
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("unreadable list") << QStringList{"--from-file", "no-such-list"} << 1 << "无法读取列表文件";
    QTest::newRow("column text not a number") << QStringList{"--columns", "abc"} << 1 << "表格列数“abc”无效";
    QTest::newRow("column number out of range") << QStringList{"--columns", "100"} << 1 << "表格列数“100”无效";
    QTest::newRow("colour not #RRGGBB") << QStringList{"--page-colour", "red"} << 1 << "不是#RRGGBB";
    QTest::newRow("font without a size") << QStringList{"--cell-font", "宋体"} << 1 << "不是“字体名,字号”";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << "未知选项";
    QTest::newRow("option without its value") << QStringList{"--title"} << 2 << "缺少值";
}

void TestCommandLine::errorsLeaveThePageWhole()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    Fixture files;
    const QString page = files.path("page.htm");
    QVERIFY(writeFile(page, "old page"));
    const Run run = runListweave(QStringList{"-o", page, files.path("files")} + arguments);
    QCOMPARE(run.status, status);
    QVERIFY(run.out.isEmpty());
    const QString error = QString::fromUtf8(run.err);
    QVERIFY2(error.contains(message) && error.count('\n') == 1, qPrintable(error));
    QCOMPARE(readAll(page), QByteArray("old page"));

    // A page that cannot be written: the target is a folder.
    const Run unwritable = runListweave({"-o", files.path("more"), files.path("files")});
    QCOMPARE(unwritable.status, 1);
    QVERIFY2(QString::fromUtf8(unwritable.err).contains(QStringLiteral("同名的文件夹")), unwritable.err);
    // Page options mean nothing to the window.
    const Run windowWithOption = runListweave({"--title", "x", files.path("files")});
    QCOMPARE(windowWithOption.status, 2);
}

void TestCommandLine::helpAndVersion()
{
    const Run help = runListweave({"--help"});
    QCOMPARE(help.status, 0);
    const QString text = QString::fromUtf8(help.out);
    for (const char *option : {"--output", "--from-file", "--title", "--columns", "--full-names", "--relative",
                               "--page-colour", "--title-colour", "--table-colour", "--border-colour",
                               "--cell-colour", "--title-font", "--cell-font", "--version"})
        QVERIFY2(text.contains(QLatin1String(option)), option);
    QVERIFY(text.contains(QStringLiteral("用法")) && text.contains(QStringLiteral("显示本帮助")));
    const Run version = runListweave({"--version"});
    QCOMPARE(version.status, 0);
    QCOMPARE(version.out, QByteArray("Listweave 1.0.0\n"));
}

#ifdef CHROMIUM_EXECUTABLE
// A page with links relative to its folder, moved with its files, still opens each of them.
void TestCommandLine::relativeLinksSurviveAMove()
{
    Fixture files;
    const QString site = files.path("site");
    QVERIFY(QDir().mkpath(site + "/docs/sub folder"));
    const QStringList names = {"docs/one.txt", "docs/sub folder/two #2.txt", "docs/sub folder/三 .txt"};
    for (const QString &name : names)
        QVERIFY(writeFile(site + '/' + name, name.toUtf8()));
    const Run run = runListweave({"-o", site + "/index.htm", "--relative", site + "/docs/one.txt",
                                  site + "/docs/sub folder"});
    QCOMPARE(run.status, 0);
    QVERIFY(!readAll(site + "/index.htm").contains(site.toUtf8()));

    const QString moved = files.path("moved");
    QCOMPARE(QProcess::execute("cp", {"-r", site, moved}), 0);
    QVERIFY(QDir(site).removeRecursively());
    const ChromiumView view = viewInChromium(moved + "/index.htm", files.path("profile"));
    QVERIFY2(view.failure.isEmpty(), qPrintable(view.failure));
    QCOMPARE(view.fetched, names);
}
#endif

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
