// The command line through the real program, started as a user starts it: with no display at all.
#include "mainwindow/form1.h"
#include "page/classicpage.h"
#include "platform/fakeplatform.h"
#include "controls/listcontrol.h"
#include "encodedimage.h"
#include "scopedenvironment.h"
#ifndef Q_OS_WIN
#include "plainuser.h"
#endif

#ifdef CHROMIUM_EXECUTABLE
#include "page/chromiumview.h"
#endif

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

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
    Run run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
#ifdef Q_OS_WIN
    // The C runtime ends the program's lines with CR LF, as Windows programs end them.
    run.out.replace("\r\n", "\n");
    run.err.replace("\r\n", "\n");
#endif
    return run;
}

#ifndef Q_OS_WIN
// Runs a shell script in folder, with the program as $LW, as a script of a user's would.
// Freed memory is overwritten and not kept for reuse, so a read after free shows in the page.
Run runScript(const QString &script, const QString &folder)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LW"), QStringLiteral(LISTWEAVE_EXECUTABLE));
    environment.insert(QStringLiteral("GLIBC_TUNABLES"), QStringLiteral("glibc.malloc.tcache_count=0"));
    environment.insert(QStringLiteral("MALLOC_PERTURB_"), QStringLiteral("85"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}
#endif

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
    QString path(const QString &relative) const { return QDir::toNativeSeparators(m_dir.filePath(relative)); }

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
    void unwritableTargetsAndWindowOptionsFail();
    void singleValuedOptions_data();
    void singleValuedOptions();
    void helpAndVersion();
#ifndef Q_OS_WIN // scripts of a POSIX shell, and Linux names
    void hostileInputs_data();
    void hostileInputs();
    void messagesShowNoControlCharacters_data();
    void messagesShowNoControlCharacters();
    void linksStartWhereThePageLies_data();
    void linksStartWhereThePageLies();
    void pageInAFolderNotUtf8_data();
    void pageInAFolderNotUtf8();
    void unusableEntriesAreNamed(); // Unix permissions
#endif
    void fromPage_data();
    void fromPage();
    void listPrintsEveryByte();
    void defaultTitleFollowsTheLanguage_data();
    void defaultTitleFollowsTheLanguage();
    void modernPageNeverListsItself_data();
    void modernPageNeverListsItself();
    void movedPageReopensWhole_data();
    void movedPageReopensWhole();
    void refusesWhatIsNoWholePage_data();
    void refusesWhatIsNoWholePage();
    void modernPageEqualsTheWindowsPage();
    void codecsSayNothing_data();
    void codecsSayNothing();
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
    QCOMPARE(readAll(page), ClassicPage::render(form.document(), {}));
}

void TestCommandLine::errorsLeaveThePageWhole_data()
{
    QTest::addColumn<QStringList>("arguments"); // the page, then the folder "files"
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("unreadable list") << QStringList{"--from-file", "no-such-list"} << 1 << "无法读取列表文件";
    QTest::newRow("column text not a number") << QStringList{"--columns", "abc"} << 2 << "表格列数“abc”无效";
    QTest::newRow("column number out of range") << QStringList{"--columns", "100"} << 2 << "表格列数“100”无效";
    QTest::newRow("colour not #RRGGBB") << QStringList{"--page-colour", "red"} << 2
                                        << "--page-colour 的值“red”不是 #RRGGBB 形式的颜色";
    QTest::newRow("font without a size") << QStringList{"--cell-font", "宋体"} << 2
                                         << "--cell-font 的值“宋体”不是“字体名,字号”形式";
    QTest::newRow("font without a face") << QStringList{"--cell-font", " ,12"} << 2 << "不是“字体名,字号”形式";
    QTest::newRow("font size not a number") << QStringList{"--title-font", "Arial,big"} << 2
                                            << "--title-font 的值“Arial,big”中的字号不是 14.25 这样的数";
    QTest::newRow("font size zero") << QStringList{"--cell-font", "Arial,0"} << 2
                                    << "--cell-font 的值“Arial,0”中的字号不在 1 至 1638 之间";
    QTest::newRow("font size too large") << QStringList{"--cell-font", "Arial,1639"} << 2 << "中的字号不在 1 至 1638 之间";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << "未知选项 --bogus（";
    QTest::newRow("unknown option with a value") << QStringList{"--bogus=1"} << 2 << "未知选项 --bogus（";
    QTest::newRow("unknown short option") << QStringList{"-x"} << 2 << "未知选项 -x（";
    QTest::newRow("option without its value") << QStringList{"--title"} << 2 << "选项 --title 缺少值";
    QTest::newRow("page to start from missing") << QStringList{"--from-page", "no-such-page.htm"} << 1 << "无法打开网页“no-such-page.htm”";
    QTest::newRow("two pages to start from") << QStringList{"--from-page", "a.htm", "--from-page", "b.htm"} << 2 << "只能给出一次";
    QTest::newRow("-0 without --list") << QStringList{"-0"} << 2 << "只能与 --list 一起使用";
    QTest::newRow("unknown format") << QStringList{"--format", "fancy"} << 2 << "不是 classic 或 modern";
    QTest::newRow("relative and absolute") << QStringList{"--relative", "--absolute"} << 2 << "只能选一个";
    QTest::newRow("--list beside --output") << QStringList{"--list", "x.htm"} << 2 << "不能与 --list 一起使用";
    QTest::newRow("--join beside --output") << QStringList{"--join"} << 2 << "选项 --join 只用于窗口，不能与 --output 一起使用";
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
    // Every wrong command line says where to look, and only a wrong command line does.
    QCOMPARE(error.endsWith(QStringLiteral("（用 --help 查看用法）\n")), status == 2);
    QCOMPARE(readAll(page), QByteArray("old page"));
}

// A page that cannot be written, of either format, fails with the cause: the target is a folder.
// Page options mean nothing to the window.
void TestCommandLine::unwritableTargetsAndWindowOptionsFail()
{
    Fixture files;
    for (const char *format : {"classic", "modern"}) {
        const Run unwritable = runListweave({"-o", files.path("more"), "--format", format, files.path("files")});
        QCOMPARE(unwritable.status, 1);
        QVERIFY2(QString::fromUtf8(unwritable.err).contains(QStringLiteral("同名的文件夹")), unwritable.err);
    }
    const Run windowWithOption = runListweave({"--title", "x", files.path("files")});
    QCOMPARE(windowWithOption.status, 2);
}

void TestCommandLine::singleValuedOptions_data()
{
    // PAGE is an existing file that is no page, FILES a folder of files to link.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QStringList values[] = {{"output", "other.htm"}, {"from-page", "PAGE"}, {"format", "modern"},
                                  {"title", "x"}, {"columns", "3"}, {"page-colour", "#102030"},
                                  {"title-colour", "#102030"}, {"table-colour", "#102030"},
                                  {"border-colour", "#102030"}, {"cell-colour", "#102030"},
                                  {"title-font", "宋体,12"}, {"cell-font", "宋体,12"}};
    for (const QStringList &value : values) {
        const QString option = "--" + value.first();
        QTest::newRow(qPrintable(option + " twice"))
            << QStringList{"-o", "PAGE", option, value.last(), option, value.last(), "FILES"}
            << "选项 " + option + " 只能给出一次";
    }
    // The last --language given chooses the language of the message.
    QTest::newRow("--language twice") << QStringList{"--language", "en", "--language", "zh", "-o", "PAGE", "FILES"}
                                      << "选项 --language 只能给出一次";
    QTest::newRow("--list twice") << QStringList{"--list", "PAGE", "--list", "PAGE"} << "选项 --list 只能给出一次";
    QTest::newRow("twice for the window") << QStringList{"--title", "x", "--title", "y", "FILES"}
                                          << "选项 --title 只能给出一次";
    QTest::newRow("twice beside --help") << QStringList{"--help", "--columns", "2", "--columns", "3"}
                                         << "选项 --columns 只能给出一次";
    const QString unknownLanguage = QStringLiteral("未知的界面语言“fr”：请用 zh 或 en");
    const QString unknownFormat = QStringLiteral("--format 的值“fancy”不是 classic 或 modern");
    // Every way the program goes: the options that choose it, then the unknown value, then the rest.
    const struct
    {
        const char *name;
        QStringList before;
        QStringList after;
    } ways[] = {{"--output", {"-o", "PAGE"}, {"FILES"}}, {"the window", {}, {"FILES"}},
                {"--list", {"--list", "PAGE"}, {}}, {"--help", {"--help"}, {}}, {"--version", {"--version"}, {}}};
    for (const auto &way : ways) {
        QTest::addRow("unknown language, %s", way.name)
            << way.before + QStringList{"--language", "fr"} + way.after << unknownLanguage;
        QTest::addRow("unknown format, %s", way.name)
            << way.before + QStringList{"--format", "fancy"} + way.after << unknownFormat;
    }
}

// Each option that takes one value refuses a second, and those with a fixed set of values refuse
// another, whatever else is asked for: a wrong command line, in one line, and nothing changes.
void TestCommandLine::singleValuedOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    Fixture files;
    const QString page = files.path("page.htm");
    QVERIFY(writeFile(page, "old page"));
    for (QString &argument : arguments) {
        if (argument == "PAGE")
            argument = page;
        else if (argument == "FILES")
            argument = files.path("files");
        else if (argument == "other.htm")
            argument = files.path(argument);
    }
    const Run run = runListweave(arguments);
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(QString::fromUtf8(run.err), "listweave: " + message + "（用 --help 查看用法）\n");
    QCOMPARE(readAll(page), QByteArray("old page"));
    QVERIFY(!QFile::exists(files.path("other.htm")));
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

#ifndef Q_OS_WIN
void TestCommandLine::hostileInputs_data()
{
    // Each script runs in a folder that holds "page.htm" ("OLD") and "d" with the files f1 to f40,
    // more than a folder's paths must be to be looked up with one reading of the folder.
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // on standard error; empty: nothing is said
    QTest::addColumn<QString>("check");   // a shell condition that must hold afterwards
    const QString untouched = QStringLiteral("[ \"$(cat page.htm)\" = OLD ]");
    QTest::newRow("a named pipe named as a file")
        << "mkfifo pipe && $LW -o page.htm --format modern pipe" << 0 << ""
        << "grep -q \"href='pipe'\" page.htm && ! grep -q '<b>' page.htm";
    QTest::newRow("40 files of one folder from a list")
        << "ls \"$PWD\"/d/* | $LW -o page.htm --from-file -" << 0 << ""
        << "[ $(grep -c \"<a href='$PWD/d/f\" page.htm) -eq 40 ]";
    QTest::newRow("a folder under / named 32 times")
        << "for i in $(seq 32); do echo /etc; done | $LW -o page.htm --from-file - && $LW -o once.htm /etc" << 0 << ""
        << "grep -q \"href='/etc/\" page.htm && cmp page.htm once.htm";
    // A folder of files beside it, as "/" holds none in some roots (a fresh chroot's).
    QTest::newRow("/ named 32 times") << "{ for i in $(seq 32); do echo /; done; echo d; } | $LW -o page.htm --from-file -"
                                      << 0 << "" << "grep -q '</html>' page.htm";
    QTest::newRow("empty page name") << "$LW -o '' d" << 2 << "网页文件名为空" << untouched;
    QTest::newRow("second page name") << "$LW -o page.htm -o other.htm d" << 2 << "只能给出一次"
                                      << untouched + " && [ ! -e other.htm ]";
    QTest::newRow("character device as the page") << "$LW -o /dev/null d" << 1 << "“/dev/null”：它是字符设备"
                                                  << "[ -c /dev/null ]";
    QTest::newRow("FIFO as the page") << "mkfifo fifo && $LW -o fifo d" << 1 << "它是命名管道" << "[ -p fifo ]";
    QTest::newRow("endless list") << "$LW -o page.htm --from-file /dev/zero" << 1 << "第 1 行太长" << untouched;
    QTest::newRow("list line longer than a path")
        << "{ echo \"$PWD/d/f1\"; head -c 5000 /dev/zero | tr '\\0' a; echo; } | $LW -o page.htm --from-file -" << 1
        << "第 2 行太长" << untouched;
    QTest::newRow("NUL inside a listed path")
        << "printf '%s\\0garbage\\n' \"$PWD/d/f1\" | $LW -o page.htm --from-file -" << 1 << "不存在或无法读取"
        << untouched;
    QTest::newRow("nothing but a missing file") << "$LW -o page.htm /nonexistent" << 1 << "跳过“/nonexistent”"
                                                << untouched;
    // A page that would link nothing is not written.
    const QString nothingToLink = QStringLiteral("listweave: 没有可链接的文件，未写入网页");
    QTest::newRow("no inputs") << "$LW -o page.htm" << 1 << nothingToLink << untouched;
    QTest::newRow("no inputs, modern") << "$LW -o new.html --format modern" << 1 << nothingToLink
                                       << "[ ! -e new.html ]";
    QTest::newRow("only an empty folder") << "mkdir e && $LW -o page.htm e" << 1 << nothingToLink << untouched;
    QTest::newRow("only folders of folders") << "mkdir -p e/f e/g && $LW -o page.htm e e/f" << 1 << nothingToLink
                                             << untouched;
    QTest::newRow("an empty list") << "$LW -o page.htm --from-file - </dev/null" << 1 << nothingToLink << untouched;
    QTest::newRow("an empty folder beside a file") << "mkdir e && $LW -o page.htm e d/f1" << 0 << ""
                                                   << "grep -q \"/d/f1'\" page.htm";
    // The English messages quote what was given alike, and name options with their dashes.
    QTest::newRow("font size zero, in English")
        << "$LW --language en -o page.htm --cell-font Arial,0 d" << 2
        << "listweave: the size in the value “Arial,0” of --cell-font is not from 1 to 1638 (see --help for usage)"
        << untouched;
    QTest::newRow("unknown format, in English") << "$LW --language en -o page.htm --format fancy d" << 2
                                                << "the value “fancy” of --format is neither classic nor modern"
                                                << untouched;
    QTest::newRow("unknown option, in English") << "$LW --language en -o page.htm -q d" << 2
                                                << "listweave: unknown option -q (see --help for usage)" << untouched;
    QTest::newRow("a missing file beside a real one")
        << "$LW -o page.htm /nonexistent d/f1" << 0 << "跳过“/nonexistent”" << "grep -q \"/d/f1'\" page.htm";
    QTest::newRow("two lists, read in order")
        << "echo \"$PWD/d/f2\" >l1 && echo \"$PWD/d/f1\" >l2 && $LW -o page.htm --from-file l1 --from-file l2" << 0
        << "" << "grep -a href page.htm | head -1 | grep -q /d/f2";
    QTest::newRow("page name that is not UTF-8")
        << "$LW -o \"$(printf 'page\\377.htm')\" d/f1" << 0 << ""
        << "[ -f \"$(printf 'page\\377.htm')\" ] && [ ! -e \"$(printf 'page\\357\\277\\275.htm')\" ]";
    QTest::newRow("page folder that is not UTF-8")
        << "mkdir \"$(printf 'dir\\377')\" && $LW -o \"$(printf 'dir\\377/page.htm')\" d/f1" << 0 << ""
        << "grep -q /d/f1 \"$(printf 'dir\\377/page.htm')\"";
    QTest::newRow("title that is not UTF-8") // U+FFFD in GB18030, no SUB control byte
        << "$LW -o page.htm --title \"$(printf 'a\\377b')\" d/f1" << 0 << ""
        << "grep -q \"$(printf 'a\\204\\061\\244\\067b')\" page.htm && ! grep -q \"$(printf '\\032')\" page.htm";
    QTest::newRow("colour followed by a line end") << "$LW -o page.htm --page-colour '#123456\n' d" << 2
                                                   << "不是 #RRGGBB" << untouched;
    QTest::newRow("infinite font size") << "$LW -o page.htm --cell-font 'x,inf' d" << 2 << "中的字号不是 14.25 这样的数"
                                        << untouched;
    QTest::newRow("modern page, carried on as it was")
        << "$LW -o page.html --format modern --title 相册 d && $LW --from-page page.html -o again.html" << 0 << ""
        << "grep -q 'id=\"listweave-settings\"' page.html && [ $(grep -c 'd/f' page.html) -ge 40 ] && cmp page.html again.html";
    QTest::newRow("relative link to a file named like a script")
        << "touch 'javascript:alert(1)' 'http:evil.example' && "
           "$LW -o page.htm --relative 'javascript:alert(1)' 'http:evil.example'"
        << 0 << "" << "grep -q \"href='./javascript:alert(1)'\" page.htm && grep -q \"href='./http:evil.example'\" page.htm";
    QTest::newRow("page to start from not ours, written over itself")
        << "$LW --from-page page.htm -o page.htm d" << 1 << "“page.htm”：这不是 Listweave 生成的网页" << untouched;
    QTest::newRow("page to start from damaged")
        << "$LW -o new.htm d/f1 d/f2 && head -c 400 new.htm > cut.htm && $LW --from-page cut.htm -o page.htm d" << 1
        << "“cut.htm”：网页不完整" << untouched;
    QTest::newRow("list of a page that is not ours") << "$LW --list page.htm" << 1 << "不是 Listweave" << untouched;
    QTest::newRow("list with a file beside the page") << "$LW --list page.htm d" << 2 << "只列出一个网页" << untouched;
    QTest::newRow("page name that is not UTF-8 carried on and listed")
        << "$LW -o \"$(printf 'page\\377.htm')\" d/f1 && $LW --from-page \"$(printf 'page\\377.htm')\" -o \"$(printf 'page\\377.htm')\" d/f2"
           " && $LW --list \"$(printf 'page\\377.htm')\" > out && printf '%s/d/f1\\n%s/d/f2\\n' \"$PWD\" \"$PWD\" | cmp - out"
        << 0 << "" << untouched;
    QTest::newRow("named pipe to start from")
        << "mkfifo pipe && $LW --from-page pipe -o page.htm d" << 1 << "“pipe”：它是命名管道，不是普通文件" << untouched;
    QTest::newRow("name that is not UTF-8 listed as its bytes")
        << "touch \"$(printf 'dir\\377')\" && $LW -o new.htm \"$(printf 'dir\\377')\" && $LW --list new.htm > out"
           " && printf '%s/dir\\377\\n' \"$PWD\" | cmp - out"
        << 0 << "" << "true";
}

// Inputs a hostile or unlucky user gives: the page is written right, or an error names the
// cause and the old page stays.
void TestCommandLine::hostileInputs()
{
    QFETCH(QString, script);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QString, check);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("d"));
    for (int i = 1; i <= 40; ++i)
        QVERIFY(writeFile(dir.filePath(QStringLiteral("d/f%1").arg(i)), "x"));
    QVERIFY(writeFile(dir.filePath("page.htm"), "OLD"));

    const Run run = runScript(script, dir.path());
    QCOMPARE(run.status, status);
    const QString error = QString::fromUtf8(run.err);
    QVERIFY2(message.isEmpty() ? error.isEmpty() : error.contains(message), qPrintable(error));
    QCOMPARE(runScript(check, dir.path()).status, 0);
    // Names that Qt cannot remove.
    runScript(QStringLiteral("rm -rf \"$(printf 'dir\\377')\" \"$(printf 'page\\377.htm')\""), dir.path());
}

void TestCommandLine::messagesShowNoControlCharacters_data()
{
    // Run where $N is a hostile name and "d/f1" a file; each takes another way to standard error.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("name");
    const QByteArray names[] = {"a\x1b]0;owned\x07z", "\x1b[2J\x1b[31mred", "a\nfake line\r", "c1\xc2\x9b" "2J"};
    const std::pair<const char *, const char *> paths[] = {
        {"$LW -o page.htm \"$N\" d/f1", "跳过"},                      // an input skipped
        {"$LW -o \"$N/page.htm\" d/f1", "无法保存文件"},              // the page not written
        {"$LW -o page.htm --from-file \"$N\"", "无法读取列表文件"},    // a list not read
        {"$LW -o page.htm --title \"$N\" --columns \"$N\" d/f1", "无效"}, // an option's value refused
        {"touch \"$N\" && $LW -o page.html --format modern \"$N\" && rm \"$N\""
         " && $LW --from-page page.html -o again.html", "不存在"},        // an entry gone
    };
    for (const QByteArray &name : names) {
        for (const auto &[script, message] : paths)
            QTest::addRow("%s, %s", QByteArray(name).toPercentEncoding().constData(), message) << script << message << name;
    }
}

// Names and entries reach standard error with their control characters shown as U+FFFD: a
// terminal's escape there would set its title or clear it.
void TestCommandLine::messagesShowNoControlCharacters()
{
    QFETCH(QString, script);
    QFETCH(QString, message);
    QFETCH(QByteArray, name);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("d"));
    QVERIFY(writeFile(dir.filePath("d/f1"), "x"));
    const ScopedEnvironment hostile("N", name);
    const Run run = runScript(script, dir.path());
    QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err);
    QVERIFY2(run.err.contains("\xef\xbf\xbd"), run.err);
    for (const char c : run.err)
        QVERIFY2(uchar(c) >= 0x20 || c == '\n', run.err);
    QCOMPARE(run.err.count('\n'), run.err.count("listweave: "));
}
#endif

void TestCommandLine::fromPage_data()
{
    // Each row writes page.htm from "made", runs "again" with --from-page page.htm -o page.htm, and
    // compares the page with expected.htm written straight from "expected". Files are named
    // relative to the fixture; options come first.
    QTest::addColumn<QStringList>("made");
    QTest::addColumn<QStringList>("again");
    QTest::addColumn<QStringList>("expected");
    const QStringList style = {"--title", "<b>上周</b>", "--columns", "3", "--page-colour", "#102030",
                               "--cell-colour", "#abcdef", "--title-font", "幼圆,18", "--cell-font", "宋体,9.75",
                               "--full-names"};
    QTest::newRow("a file added in place, one already there skipped")
        << style + QStringList{"files/b.txt"} << QStringList{"more/总结.doc", "files/b.txt"}
        << style + QStringList{"files/b.txt", "more/总结.doc"};
#ifdef Q_OS_WIN
    QTest::newRow("a file named in another case skipped") << QStringList{"files/b.txt"}
                                                          << QStringList{"FILES\\B.TXT", "more/总结.doc"}
                                                          << QStringList{"files/b.txt", "more/总结.doc"};
#endif
    const QStringList overrides = {"--title", "本周", "--columns", "4", "--cell-colour", "#010203", "--cell-font", "黑体,20"};
    const QStringList overridden = {"--title", "本周", "--columns", "4", "--page-colour", "#102030",
                                    "--cell-colour", "#010203", "--title-font", "幼圆,18", "--cell-font", "黑体,20",
                                    "--full-names"};
    QTest::newRow("options given override the page's")
        << style + QStringList{"files/b.txt", "files/a b.txt"} << overrides
        << overridden + QStringList{"files/b.txt", "files/a b.txt"};
    QTest::newRow("relative links kept, a folder appended")
        << QStringList{"--relative", "more/总结.doc"} << QStringList{"files"}
        << QStringList{"--relative", "more/总结.doc", "files/a b.txt", "files/b.txt"};
    QTest::newRow("short captions turned to full names")
        << QStringList{"files/b.txt"} << QStringList{"--full-names"} << QStringList{"--full-names", "files/b.txt"};
    QTest::newRow("entries from a list after the page's")
        << QStringList{"files/b.txt"} << QStringList{"--from-file", "list"}
        << QStringList{"files/b.txt", "files/a b.txt", "more/总结.doc"};
    // A page without entries, titled "空" in 5 columns, has no rows to count its columns by. The
    // window writes one (nothing made: written as the window writes it); the command line does not.
    QTest::newRow("page without entries") << QStringList() << QStringList{"files/b.txt"}
                                          << QStringList{"--title", "空", "files/b.txt"};
    QTest::newRow("only missing files added to a page") << QStringList{"files/b.txt"} << QStringList{"gone.txt"}
                                                         << QStringList{"files/b.txt"};
    // The modern page shows its title as text; the design's page writes a title as markup.
    QTest::newRow("a modern page's title stays text on the design's page")
        << QStringList{"--format", "modern", "--title", "<script>x()</script>", "files/b.txt"}
        << QStringList{"--format", "classic"}
        << QStringList{"--title", "&lt;script&gt;x()&lt;/script&gt;", "files/b.txt"};
}

// --from-page starts from a page's entries and style: a page carried on in place is the page
// that the same inputs give at once.
void TestCommandLine::fromPage()
{
    QFETCH(QStringList, made);
    QFETCH(QStringList, again);
    QFETCH(QStringList, expected);
    Fixture files;
    QVERIFY(writeFile(files.path("list"), files.path("files/a b.txt").toUtf8() + "\n" + files.path("more/总结.doc").toUtf8() + "\n"));
    const auto inFixture = [&files](QStringList arguments) {
        for (QString &argument : arguments) {
            if (argument.startsWith("files", Qt::CaseInsensitive) || argument.startsWith("more/") || argument == "list"
                || argument == "gone.txt")
                argument = files.path(argument);
        }
        return arguments;
    };
    const QString page = files.path("page.htm");
    if (made.isEmpty()) {
        PageDocument empty;
        empty.style.titleText = QStringLiteral("空");
        empty.columnText = QStringLiteral("5");
        QString error;
        QCOMPARE(writePage(page, empty, &error), SaveOutcome::Written);
    } else {
        QCOMPARE(runListweave(QStringList{"-o", page} + inFixture(made)).status, 0);
    }
    const Run run = runListweave(QStringList{"--from-page", page, "-o", page} + inFixture(again));
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(runListweave(QStringList{"-o", files.path("expected.htm")} + inFixture(expected)).status, 0);
    QCOMPARE(readAll(page), readAll(files.path("expected.htm")));
}

#ifndef Q_OS_WIN
void TestCommandLine::linksStartWhereThePageLies_data()
{
    // Run in a folder with real/x.txt and real/y.txt; check passes when the page is right.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("check");
    // The page is written into the file that the link names, which stays a link, and its links
    // work from there; reading the page through the link finds the same files.
    QTest::newRow("symbolic link to the page")
        << "$LW -o real/page.html real/x.txt && ln -s real/page.html link.html && $LW -o link.html --relative real/x.txt"
        << "test -L link.html && grep -q \"href='x.txt'\" real/page.html"
           " && [ \"$($LW --list link.html)\" = \"$PWD/real/x.txt\" ]";
    // Files beside the page are linked by their names, whichever way the folder is named.
    QTest::newRow("page in a linked folder")
        << "ln -s real linked && $LW -o linked/page.html --format modern real/x.txt linked/y.txt"
        << "grep -q \"href='x.txt'\" real/page.html && grep -q \"href='y.txt'\" real/page.html"
           " && [ \"$($LW --list linked/page.html | tr '\\n' ' ')\" = \"$PWD/real/x.txt $PWD/real/y.txt \" ]";
}

void TestCommandLine::linksStartWhereThePageLies()
{
    QFETCH(QString, script);
    QFETCH(QString, check);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("real"));
    QVERIFY(writeFile(dir.filePath("real/x.txt"), "x") && writeFile(dir.filePath("real/y.txt"), "y"));
    const Run run = runScript(script, dir.path());
    QVERIFY2(run.status == 0, run.err);
    const Run checked = runScript(check, dir.path());
    QVERIFY2(checked.status == 0, readAll(dir.filePath("real/page.html")).right(3000));
}
#endif

// --list prints a page's entries for scripts: one a line, or each ended by a NUL byte with -0 for
// names that hold a line break.
void TestCommandLine::listPrintsEveryByte()
{
    Fixture files;
#ifndef Q_OS_WIN
    const QString twoLines = files.path("files/two\nlines.txt");
#else
    const QString twoLines = files.path("files/two lines.txt"); // Windows' names hold no line break
#endif
    QVERIFY(writeFile(twoLines, "x"));
    const QString page = files.path("page.htm");
    QCOMPARE(runListweave({"-o", page, "--relative", files.path("more"), twoLines, files.path("files/b.txt")}).status, 0);
    const QByteArray entries[] = {files.path("more/总结.doc").toUtf8(), twoLines.toUtf8(), files.path("files/b.txt").toUtf8()};

    const Run separated = runListweave({"--list", page, "-0"});
    QCOMPARE(separated.status, 0);
    QVERIFY(separated.err.isEmpty());
    QCOMPARE(separated.out, entries[0] + '\0' + entries[1] + '\0' + entries[2] + '\0');
    const Run lines = runListweave({"--null", "--list", page});
    QCOMPARE(lines.out, separated.out);
    QCOMPARE(runListweave({"--list", page}).out, entries[0] + '\n' + entries[1] + '\n' + entries[2] + '\n');
}

void TestCommandLine::defaultTitleFollowsTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::newRow("Chinese") << "zh" << QString::fromUtf8(startTitle);
    QTest::newRow("English") << "en" << "Overview";
}

// Without --title a page gets the title that the window starts with in the same language.
void TestCommandLine::defaultTitleFollowsTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    Fixture files;
    const QString page = files.path("page.htm");
    QCOMPARE(runListweave({"--language", language, "-o", page, files.path("files/b.txt")}).status, 0);
    PageDocument expected;
    expected.style.titleText = title;
    expected.entries = QStringList{files.path("files/b.txt")};
    QCOMPARE(readAll(page), ClassicPage::render(expected, {}));
}

void TestCommandLine::modernPageNeverListsItself_data()
{
    // Each row writes files/page.html with "options" after a modern files/page.html listing
    // files/b.txt was written, "linked" made a symbolic link to the folder "files", and
    // more/other.html written listing files/page.html and files/b.txt; "listed" is what the page
    // lists then. Files are named relative to the fixture.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("from the folder holding it")
        << QStringList{"--format", "modern", "files"} << QStringList{"files/a b.txt", "files/b.txt"};
#ifndef Q_OS_WIN
    QTest::newRow("named through a linked folder")
        << QStringList{"--format", "modern", "linked/page.html", "more/总结.doc"} << QStringList{"more/总结.doc"};
#else
    QTest::newRow("its folder named in another case")
        << QStringList{"--format", "modern", "FILES"} << QStringList{"files/a b.txt", "files/b.txt"};
    QTest::newRow("named in another case")
        << QStringList{"--format", "modern", "FILES/PAGE.HTML", "more/总结.doc"} << QStringList{"more/总结.doc"};
#endif
    QTest::newRow("from a page that lists it")
        << QStringList{"--from-page", "more/other.html"} << QStringList{"files/b.txt"};
    QTest::newRow("the design's page lists what it is given")
        << QStringList{"--format", "classic", "files"} << QStringList{"files/a b.txt", "files/b.txt", "files/page.html"};
}

// A page written into a folder it lists would otherwise show a card of itself from the second
// time on.
void TestCommandLine::modernPageNeverListsItself()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, listed);
    Fixture files;
    const auto inFixture = [&files](QStringList arguments) {
        for (QString &argument : arguments) {
            if (argument.startsWith("files", Qt::CaseInsensitive) || argument.startsWith("more/")
                || argument.startsWith("linked/"))
                argument = files.path(argument);
        }
        return arguments;
    };
    const QString page = files.path("files/page.html");
    QCOMPARE(runListweave({"--format", "modern", "-o", page, files.path("files/b.txt")}).status, 0);
#ifndef Q_OS_WIN
    QVERIFY(QFile::link(files.path("files"), files.path("linked")));
#endif
    QCOMPARE(runListweave({"--format", "modern", "-o", files.path("more/other.html"), page, files.path("files/b.txt")})
                 .status,
             0);
    QCOMPARE(runListweave(QStringList{"-o", page} + inFixture(options)).status, 0);
    const Run list = runListweave({"--list", page});
    QCOMPARE(list.status, 0);
    QCOMPARE(QString::fromUtf8(list.out).split('\n', Qt::SkipEmptyParts), inFixture(listed));
    if (options.contains("classic"))
        return;
    // Each card still says its own file's size, the page's own left out from between them.
    QFile written(page);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QList<qint64> sizes;
    const QRegularExpression sizeOfCard(QStringLiteral("<li[^>]* data-s=(\\d+)"));
    for (const QRegularExpressionMatch &card : sizeOfCard.globalMatch(QString::fromUtf8(written.readAll())))
        sizes << card.captured(1).toLongLong();
    QList<qint64> expected;
    for (const QString &file : inFixture(listed))
        expected << QFileInfo(file).size();
    QCOMPARE(sizes, expected);
}

void TestCommandLine::movedPageReopensWhole_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("design's page, relative links") << QStringList{"--relative"};
    QTest::newRow("modern page") << QStringList{"--format", "modern"};
    QTest::newRow("modern page, relative links, full names") << QStringList{"--format", "modern", "--relative", "--full-names"};
}

// A page whose links are relative names no folder of the machine it was made on, and once moved
// with its files lists them where they are now and is written again as it was.
void TestCommandLine::movedPageReopensWhole()
{
    QFETCH(QStringList, options);
    Fixture files;
    const QString site = files.path("site");
    QVERIFY(QDir().mkpath(site + "/docs"));
    QVERIFY(writeFile(site + "/a.txt", "a") && writeFile(site + "/docs/b c.txt", "b"));
    QCOMPARE(runListweave(options + QStringList{"-o", site + "/index.html", site + "/a.txt", site + "/docs"}).status, 0);
    const QByteArray page = readAll(site + "/index.html");
    QVERIFY(!page.contains(QDir(files.path(".")).absolutePath().toUtf8()));

    const QString moved = files.path("moved");
    QVERIFY(QDir().rename(site, moved));
    const Run list = runListweave({"--list", moved + "/index.html"});
    QCOMPARE(list.status, 0);
    QCOMPARE(list.out, QDir::toNativeSeparators(moved + "/a.txt\n" + moved + "/docs/b c.txt\n").toUtf8());
    const Run again = runListweave({"--from-page", moved + "/index.html", "-o", moved + "/index.html"});
    QCOMPARE(again.status, 0);
    QCOMPARE(again.err, QByteArray());
    QCOMPARE(readAll(moved + "/index.html"), page);
}

#ifndef Q_OS_WIN
void TestCommandLine::pageInAFolderNotUtf8_data()
{
    QTest::addColumn<QString>("options");
    QTest::newRow("design's page, relative links") << "--relative";
    QTest::newRow("modern page") << "--format modern";
}

// A page named relative to a current folder whose name is not UTF-8 links its files from there,
// relatively, and lists them with every byte of the folder's name.
void TestCommandLine::pageInAFolderNotUtf8()
{
    QFETCH(QString, options);
    QTemporaryDir root;
    const Run run = runScript("mkdir \"$(printf 'dir\\377')\" && cd \"$(printf 'dir\\377')\" && echo x > x.txt"
                              " && \"$LW\" -o page.html " + options + " x.txt && grep -q \"href='x.txt'\" page.html"
                              " && \"$LW\" --list page.html",
                              root.path());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QFile::encodeName(root.path()) + "/dir\xFF/x.txt\n");
    QVERIFY(!run.err.contains("dir"));
}
#endif

void TestCommandLine::refusesWhatIsNoWholePage_data()
{
    QTest::addColumn<QByteArray>("from"); // replaced in a modern page of one entry; empty: the page is name
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
#ifndef Q_OS_WIN // tst_windowsplatform opens Windows' devices and pipes
    QTest::newRow("endless device") << QByteArray() << QByteArray() << "/dev/zero" << "它是字符设备";
    QTest::newRow("named pipe") << QByteArray() << QByteArray() << "pipe" << "它是命名管道";
    QTest::newRow("cut short, a line break in its name") << QByteArray("</body>") << QByteArray() << "two\nlines.html"
                                                         << "损坏";
#endif
    QTest::newRow("cut short") << QByteArray("</body>") << QByteArray() << "page.html" << "损坏";
    QTest::newRow("columns past the field's range") << QByteArray("\"columns\":2") << QByteArray("\"columns\":2147483647")
                                                    << "page.html" << "1 至 99";
    QTest::newRow("an entry holding NUL") << QByteArray("\n\"") << QByteArray("\n\"a%00") << "page.html" << "NUL";
}

// A file that is not a whole page of Listweave's is refused before it is read through, in one line
// that names it, and nothing is listed.
void TestCommandLine::refusesWhatIsNoWholePage()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    Fixture files;
    const QString page = name.startsWith('/') ? name : files.path(name);
#ifndef Q_OS_WIN
    if (name == "pipe")
        QCOMPARE(mkfifo(QFile::encodeName(page).constData(), 0600), 0);
#endif
    if (!from.isEmpty()) {
        QCOMPARE(runListweave({"-o", page, "--format", "modern", files.path("files/b.txt")}).status, 0);
        QByteArray bytes = readAll(page);
        QVERIFY(bytes.contains(from));
        QVERIFY(writeFile(page, bytes.replace(from, to)));
    }
    const Run run = runListweave({"--list", page, "-0"});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err.count('\n'), 1);
    const QString shownName = QString(page).replace('\n', QChar::ReplacementCharacter);
    QVERIFY2(QString::fromUtf8(run.err).contains(shownName) && QString::fromUtf8(run.err).contains(reason),
             run.err.constData());
}

#ifndef Q_OS_WIN
// A modern page keeps the cards of entries that are gone or cannot be read, and the command line
// names each of them, once.
void TestCommandLine::unusableEntriesAreNamed()
{
    QTemporaryDir dir;
    const QString kept = dir.filePath("kept.txt");
    const QString gone = dir.filePath("gone.txt");
    const QString secret = dir.filePath("secret.txt");
    for (const QString &file : {kept, gone, secret})
        QVERIFY(writeFile(file, "x"));
    QVERIFY(QFile::setPermissions(secret, {}));
    const ScopedEnvironment cacheHome("XDG_CACHE_HOME", QFile::encodeName(dir.filePath("cache")));
    AsPlainUser plainUser(dir.path());
    const QString page = dir.filePath("page.html");
    QCOMPARE(runListweave({"-o", page, "--format", "modern", kept, gone}).status, 0);
    QVERIFY(QFile::remove(gone));

    const Run run = runListweave({"--from-page", page, "-o", page, secret});
    QCOMPARE(run.status, 0);
    QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("listweave: “%1”不存在\nlistweave: 无法读取“%2”\n").arg(gone, secret));
    const QByteArray written = readAll(page);
    QVERIFY(written.contains("<b>文件不存在</b>") && written.contains("<b>文件无法读取</b>"));
    QCOMPARE(written.count("<li"), 3);
}
#endif

// The window writes the modern page that the command line writes, thumbnail for thumbnail, whether
// it makes them (here the command line) or finds them in the cache (here the window).
void TestCommandLine::modernPageEqualsTheWindowsPage()
{
    Fixture files;
    const QString photo = files.path("more/photo.jpg");
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(QColor(200, 120, 40));
    QVERIFY(picture.save(photo));
    const ScopedEnvironment cacheHome("XDG_CACHE_HOME", QFile::encodeName(files.path("cache")));
    const auto restoreLocale = qScopeGuard([locale = QLocale()] { QLocale::setDefault(locale); });
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); // the kinds' words, as the program speaks
    const QStringList paths = {photo, files.path("files/b.txt")};
    QCOMPARE(runListweave(QStringList{"-o", files.path("page.html"), "--format", "modern"} + paths).status, 0);

    FakePlatform fake;
    Form1 form(fake.platform());
    form.appendPaths(paths);
    fake.dialogs.saveAnswers = {SaveChoice(files.path("window.html"), 2)};
    form.Command2_Click();
    QCOMPARE(readAll(files.path("window.html")), readAll(files.path("page.html")));
}

void TestCommandLine::codecsSayNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(QColor(30, 90, 160));
    const QByteArray png = encoded(picture, "png");
    // After the signature and the header chunk, a text chunk with a wrong checksum.
    const QByteArray badText("\0\0\0\x05tEXtA\0bcd\0\0\0\0", 17);
    QTest::newRow("libpng's warning, which Qt logs") << "warning.png" << png.left(33) + badText + png.mid(33);
    QTest::newRow("libpng's error, which libpng prints") << "cut.png" << png.left(png.size() / 2);
    const QByteArray jpeg = encoded(picture, "jpeg");
    QTest::newRow("libjpeg's warning, which Qt logs under a category of its own")
        << "cut.jpg" << jpeg.left(jpeg.size() / 2) + "\xFF\xD9";
    const QByteArray tiff = encoded(picture, "tiff");
    QTest::newRow("libtiff's error, which libtiff prints") << "cut.tiff" << tiff.left(tiff.size() / 2);
}

// What the decoders say of a flawed image stays off the terminal: standard error holds the
// program's own messages only.
void TestCommandLine::codecsSayNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(name), bytes));
    const ScopedEnvironment cacheHome("XDG_CACHE_HOME", QFile::encodeName(dir.filePath("cache")));
    const Run run = runListweave({"-o", dir.filePath("page.html"), "--format", "modern", dir.filePath(name)});
    QCOMPARE(run.status, 0);
    QCOMPARE(QString::fromLocal8Bit(run.err), QString());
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
