#include "page/columnnumber.h"
#include "page/pageencoding.h"
#include "page/pagewriter.h"
#include "page/savefile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <unistd.h>
#endif

namespace {

const QString contact = QStringLiteral("someone@example.org");

// Content as the window gives it: the column text read by the field's rule (any text with no entries).
PageContent contentWith(const QStringList &entries, const QString &columnText)
{
    PageContent content;
    content.entries = entries;
    content.cellsPerRow = cellsPerRow(parseColumnNumber(columnText).value_or(1));
    content.contactAddress = contact;
    return content;
}

QByteArray gb18030(const QString &text)
{
    PageEncoder encoder("GB18030");
    return encoder.encode(text);
}

QString decoded(const QByteArray &page)
{
    PageDecoder decoder("GB18030");
    return decoder.decode(page);
}

// The table's rows as cell patterns: "L" a link cell, "B" a blank cell, rows joined by "|".
QString rowPattern(const QByteArray &page)
{
    QStringList rows;
    const QStringList rowTexts = decoded(page).split(QStringLiteral("  <tr> \r\n"));
    for (qsizetype i = 1; i < rowTexts.size(); ++i) {
        QString cells;
        for (const QString &line : rowTexts.at(i).split(QStringLiteral("\r\n"))) {
            if (line.startsWith(QLatin1String("      <div")))
                cells += QLatin1Char('L');
            else if (line == QLatin1String("      &nbsp;"))
                cells += QLatin1Char('B');
        }
        rows << cells;
    }
    return rows.join(QLatin1Char('|'));
}

QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

#ifdef Q_OS_UNIX

// Root passes every permission check, so a test of permissions runs as the user nobody while
// this object lives. The folder it is given becomes nobody's. Nothing changes for a plain user.
class AsPlainUser
{
public:
    explicit AsPlainUser(const QString &folder)
        : m_wasRoot(geteuid() == 0)
    {
        if (!m_wasRoot)
            return;
        QVERIFY(::chown(QFile::encodeName(folder).constData(), nobody, nobody) == 0);
        // The saved ids stay root's, so the destructor can take them back.
        QVERIFY(setresgid(nobody, nobody, 0) == 0 && setresuid(nobody, nobody, 0) == 0);
    }
    ~AsPlainUser()
    {
        if (m_wasRoot && (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0))
            qFatal("could not return to root");
    }

private:
    static constexpr uid_t nobody = 65534;
    bool m_wasRoot;
};

// A file system of 64 KiB mounted for one test (root only), unmounted when the test ends.
class SmallVolume
{
public:
    explicit SmallVolume(const QString &folder)
        : m_folder(QFile::encodeName(folder))
    {
        m_mounted = geteuid() == 0
                    && ::mount("listweave-test", m_folder.constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallVolume()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

#endif

} // namespace

class TestPageWriter : public QObject
{
    Q_OBJECT

private slots:
    void workedExample_data();
    void workedExample();
    void rowLayout_data();
    void rowLayout();
    void emptyListIsTwelveLines();
    void replacesExistingFile();
    void failureLeavesTargetAlone_data();
    void failureLeavesTargetAlone();
#ifdef Q_OS_UNIX
    // Permissions, mounts, named pipes, devices and signals are those of Linux; Windows has none of them.
    void failureNamesTheCause_data();
    void failureNamesTheCause();
    void replacesWritablePageInReadOnlyFolder();
    void fullDiskIsReported_data();
    void fullDiskIsReported();
    void refusesWhatIsNoRegularFile_data();
    void refusesWhatIsNoRegularFile();
    void killedWriteLeavesNothing();
#endif
    void specialCharacters_data();
    void specialCharacters();
    void titleAndFaceText();
    void encodesAsGb18030();
};

void TestPageWriter::workedExample_data()
{
    QTest::addColumn<bool>("shortCaptions");
    QTest::addColumn<QString>("firstCaption");
    QTest::addColumn<QString>("secondCaption");
    const QString readme = QDir::toNativeSeparators(QStringLiteral("C:/readme.txt"));
    const QString summer = QDir::toNativeSeparators(QStringLiteral("D:/Photos/summer.2000.jpg"));
    QTest::newRow("short captions") << true << "readme" << "summer";
    QTest::newRow("full captions") << false << readme << summer;
}

void TestPageWriter::workedExample()
{
    QFETCH(bool, shortCaptions);
    QFETCH(QString, firstCaption);
    QFETCH(QString, secondCaption);
    const QString readme = QDir::toNativeSeparators(QStringLiteral("C:/readme.txt"));
    const QString summer = QDir::toNativeSeparators(QStringLiteral("D:/Photos/summer.2000.jpg"));
    PageContent content = contentWith({readme, summer}, QStringLiteral("3"));
    content.style.shortCaptions = shortCaptions;

    const QStringList lines = {
        "<html>",
        "<head>",
        "<title>***VORN*** Buld </title>",
        "<meta http-equiv='Content-Type' content='text/html; charset=gb2312'></head>",
        "<body bgcolor='#FFC080'>",
        "<p align='center'> <font color='#0000FF' size=6 face='楷体_GB2312'>一览众山小</font></p>",
        "<table width='85%' border='1' align='center' bgcolor='#FFFF00' bordercolor='#00FF00'>",
        "  <tr> ",
        "    <td>",
        "      <div align='center'><a href='" + readme
            + "'> <font color='#0000C0' face='宋体' size='3'>" + firstCaption + "</font></a></div>",
        "    </td>",
        "    <td>",
        "      <div align='center'><a href='" + summer
            + "'> <font color='#0000C0' face='宋体' size='3'>" + secondCaption + "</font></a></div>",
        "    </td>",
        "    <td>",
        "      &nbsp;",
        "    </td>",
        "  </tr>",
        "</table>",
        "<p>&nbsp;</p>",
        "<p>email to ***VORN*** ----&gt;&gt; <a href='mailto:" + contact + "'>" + contact + "</a></p>",
        "</body>",
        "</html>",
    };
    QCOMPARE(PageWriter::render(content), gb18030(lines.join("\r\n") + "\r\n"));
}

void TestPageWriter::rowLayout_data()
{
    QTest::addColumn<int>("entryCount");
    QTest::addColumn<QString>("columnText");
    QTest::addColumn<QString>("rows");
    QTest::newRow("5 entries in 2 columns") << 5 << "2" << "LL|LL|LB";
    QTest::newRow("exact multiple has no blank") << 4 << "2" << "LL|LL";
    QTest::newRow("2.5 gives 2 per row") << 3 << "2.5" << "LL|LB";
    QTest::newRow("blanks around the number") << 3 << " 3 " << "LLL";
    QTest::newRow("below 1 counts as 1") << 2 << "0.51" << "L|L";
    QTest::newRow("1 entry in 99 columns") << 1 << "99" << "L" + QString(98, QLatin1Char('B'));
}

void TestPageWriter::rowLayout()
{
    QFETCH(int, entryCount);
    QFETCH(QString, columnText);
    QFETCH(QString, rows);
    QStringList entries;
    for (int i = 0; i < entryCount; ++i)
        entries << QDir::toNativeSeparators(QStringLiteral("/d/file%1.txt").arg(i));
    QCOMPARE(rowPattern(PageWriter::render(contentWith(entries, columnText))), rows);
}

void TestPageWriter::emptyListIsTwelveLines()
{
    // With no entries the column text is never read, so even a bad one gives a complete page.
    const QByteArray page = PageWriter::render(contentWith({}, QStringLiteral("abc")));
    const QList<QByteArray> lines = page.split('\n');
    QCOMPARE(lines.size(), 13); // twelve lines and what follows the last line end
    QCOMPARE(lines.at(6).left(7), QByteArray("<table "));
    QCOMPARE(lines.at(7), QByteArray("</table>\r"));
    QVERIFY(lines.last().isEmpty());
}

void TestPageWriter::replacesExistingFile()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("index.htm"));
    writeFile(target, QByteArray(100000, 'x'));
    QString error;
    const PageContent content = contentWith({QStringLiteral("/a/b.txt")}, QStringLiteral("2"));
    QCOMPARE(PageWriter::write(target, content, &error), PageWriter::Result::Written);
    QCOMPARE(readAll(target), PageWriter::render(content));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"index.htm"});
}

void TestPageWriter::failureLeavesTargetAlone_data()
{
    QTest::addColumn<QString>("relativeTarget");
    QTest::addColumn<QString>("columnText");
    QTest::addColumn<PageWriter::Result>("result");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing directory")
        << "missing/index.htm" << "2" << PageWriter::Result::FileError << "文件夹不存在";
    QTest::newRow("target is a directory")
        << "folder" << "2" << PageWriter::Result::FileError << "同名的文件夹";
}

void TestPageWriter::failureLeavesTargetAlone()
{
    QFETCH(QString, relativeTarget);
    QFETCH(QString, columnText);
    QFETCH(PageWriter::Result, result);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QByteArray oldPage("old page");
    writeFile(dir.filePath(QStringLiteral("old.htm")), oldPage);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);

    QString error;
    const QString target = dir.filePath(relativeTarget);
    const PageContent content = contentWith({QStringLiteral("/a/b.txt")}, columnText);
    QCOMPARE(PageWriter::write(target, content, &error), result);
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(readAll(dir.filePath(QStringLiteral("old.htm"))), oldPage);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
}

#ifdef Q_OS_UNIX

void TestPageWriter::failureNamesTheCause_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QFile::Permissions>("folderPermissions");
    QTest::addColumn<QFile::Permissions>("pagePermissions"); // none: no page there yet
    QTest::addColumn<QString>("reason");
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions readWrite = QFile::ReadOwner | QFile::WriteOwner;
    QTest::newRow("read-only page") << "index.htm" << all << QFile::Permissions(QFile::ReadOwner) << "文件是只读的";
    QTest::newRow("folder without search permission")
        << "index.htm" << readWrite << QFile::Permissions() << "没有进入文件夹";
    QTest::newRow("below a folder without search permission")
        << "sub/index.htm" << readWrite << QFile::Permissions() << "没有进入文件夹";
    QTest::newRow("new page in a read-only folder")
        << "index.htm" << (QFile::ReadOwner | QFile::ExeOwner) << QFile::Permissions() << "创建文件的权限";
}

void TestPageWriter::failureNamesTheCause()
{
    QFETCH(QString, target);
    QFETCH(QFile::Permissions, folderPermissions);
    QFETCH(QFile::Permissions, pagePermissions);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    AsPlainUser plainUser(dir.path());
    const QString folder = dir.filePath(QStringLiteral("pages"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("pages/sub")));
    const QString page = folder + QLatin1Char('/') + target;
    const QByteArray oldPage("old page");
    if (pagePermissions) {
        writeFile(page, oldPage);
        QVERIFY(QFile::setPermissions(page, pagePermissions));
    }
    QVERIFY(QFile::setPermissions(folder, folderPermissions));

    QString error;
    const PageContent content = contentWith({QStringLiteral("/a/b.txt")}, QStringLiteral("2"));
    const PageWriter::Result result = PageWriter::write(page, content, &error);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(result, PageWriter::Result::FileError);
    QVERIFY2(error.contains(reason), qPrintable(error));
    if (pagePermissions)
        QCOMPARE(readAll(page), oldPage);
}

// The page cannot be written beside the old one and renamed over it, so it is written in place.
void TestPageWriter::replacesWritablePageInReadOnlyFolder()
{
    QTemporaryDir dir;
    AsPlainUser plainUser(dir.path());
    const QString page = dir.filePath(QStringLiteral("index.htm"));
    writeFile(page, QByteArray(5000, 'x'));
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    QString error;
    const PageContent content = contentWith({QStringLiteral("/a/b.txt")}, QStringLiteral("2"));
    const PageWriter::Result result = PageWriter::write(page, content, &error);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(result, PageWriter::Result::Written);
    QCOMPARE(readAll(page), PageWriter::render(content));
}

void TestPageWriter::fullDiskIsReported_data()
{
    QTest::addColumn<int>("entryCount");
    QTest::newRow("page smaller than a write buffer") << 1;  // once lost at the final flush
    QTest::newRow("page of a few kilobytes") << 30;          // once cut to 4096 bytes
    QTest::newRow("page larger than the disk") << 2000;
}

void TestPageWriter::fullDiskIsReported()
{
    QFETCH(int, entryCount);
    QTemporaryDir dir;
    SmallVolume volume(dir.path());
    if (!volume.mounted())
        QSKIP("mounting a small file system needs root");
    const QString page = dir.filePath(QStringLiteral("index.htm"));
    writeFile(page, "old page");
    writeFile(dir.filePath(QStringLiteral("filler")), QByteArray(64 * 1024, 'x')); // fills what is left
    QStringList entries;
    for (int i = 0; i < entryCount; ++i)
        entries << QStringLiteral("/files/document %1.txt").arg(i);
    QString error;
    QCOMPARE(PageWriter::write(page, contentWith(entries, QStringLiteral("3")), &error),
             PageWriter::Result::FileError);
    QVERIFY2(error.contains(QStringLiteral("磁盘空间不足")), qPrintable(error));
    QCOMPARE(readAll(page), QByteArray("old page"));
}

void TestPageWriter::refusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("target"); // "FIFO": a named pipe made for the test
    QTest::addColumn<QString>("reason");
    QTest::newRow("character device") << "/dev/null" << "“/dev/null”：它是字符设备，不是普通文件";
    QTest::newRow("named pipe") << "FIFO" << "它是命名管道，不是普通文件";
    QTest::newRow("empty name") << "" << "没有文件名"; // once an endless search for an existing folder
}

// Only a regular file or a missing name is replaced by a page; anything else stays what it is.
void TestPageWriter::refusesWhatIsNoRegularFile()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    if (target == QLatin1String("FIFO")) {
        target = dir.filePath(QStringLiteral("pipe"));
        QVERIFY(::mkfifo(QFile::encodeName(target).constData(), 0600) == 0);
    }
    struct stat before = {};
    ::stat(QFile::encodeName(target).constData(), &before);
    QString error;
    QCOMPARE(PageWriter::write(target, contentWith({QStringLiteral("/a/b.txt")}, QStringLiteral("2")), &error),
             PageWriter::Result::FileError);
    QVERIFY2(error.contains(reason), qPrintable(error));
    struct stat after = {};
    ::stat(QFile::encodeName(target).constData(), &after);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
}

// A program killed while it writes leaves the old page and no file of its own beside it.
void TestPageWriter::killedWriteLeavesNothing()
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("index.htm"));
    writeFile(page, "old page");
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        SaveFile file(page);
        if (file.open())
            file.write(QByteArray(100000, 'x'));
        ::raise(SIGKILL);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    QCOMPARE(readAll(page), QByteArray("old page"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("index.htm")});
}

#endif

void TestPageWriter::specialCharacters_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("caption");
    QTest::newRow("plain") << "plain.txt" << "plain.txt" << "plain";
    QTest::newRow("space and chinese as UTF-8") << "总 结.txt" << "%E6%80%BB%20%E7%BB%93.txt" << "总 结";
    QTest::newRow("trailing spaces") << "trail.txt  " << "trail.txt%20%20" << "trail";
    QTest::newRow("private use") << "\uE5E5.txt" << "%EE%97%A5.txt" << "\uE5E5";
    QTest::newRow("emoji") << "poo💩.txt" << "poo%F0%9F%92%A9.txt" << "poo💩";
    QTest::newRow("apostrophe") << "it's.txt" << "it%27s.txt" << "it's";
    QTest::newRow("ampersand") << "R&D.txt" << "R&amp;D.txt" << "R&amp;D";
    QTest::newRow("hash") << "a#1.txt" << "a%231.txt" << "a#1";
    QTest::newRow("question mark") << "why?.txt" << "why%3F.txt" << "why?";
    QTest::newRow("percent") << "50%.txt" << "50%25.txt" << "50%";
    QTest::newRow("markup") << "<b>x>.txt" << "<b>x>.txt" << "&lt;b&gt;x&gt;";
    QTest::newRow("control character") << "a\tb.txt" << "a%09b.txt" << "a&#9;b";
    QTest::newRow("byte that is not UTF-8")
        << "bad" + QString(QChar(0xDCFF)) + ".txt" << "bad%FF.txt" << "bad" + QString(QChar::ReplacementCharacter);
    if (QDir::separator() == QLatin1Char('/'))
        QTest::newRow("backslash in a name") << "a\\b.txt" << "a%5Cb.txt" << "a\\b";
}

void TestPageWriter::specialCharacters()
{
    QFETCH(QString, fileName);
    QFETCH(QString, href);
    QFETCH(QString, caption);
    const QString directory = QDir::toNativeSeparators(QStringLiteral("/files/"));
    const QString page = decoded(
        PageWriter::render(contentWith({directory + fileName}, QStringLiteral("1"))));
    const QString expected = "<a href='" + directory + href + "'> <font color='#0000C0' face='宋体' size='3'>"
                             + caption + "</font></a>";
    QVERIFY2(page.contains(expected), qPrintable(page));
}

void TestPageWriter::titleAndFaceText()
{
    PageContent content = contentWith({}, QString());
    content.style.titleText = QStringLiteral("<i>R&D</i>");
    content.style.titleFace = QStringLiteral("Tom's & Co");
    const QString page = decoded(PageWriter::render(content));
    QVERIFY(page.contains(QStringLiteral("face='Tom&#39;s &amp; Co'><i>R&D</i></font></p>")));
}

void TestPageWriter::encodesAsGb18030()
{
    PageContent content = contentWith({}, QString());
    const QByteArray defaultTitle = QByteArray::fromHex("d2bbc0c0d6dac9bdd0a1");
    QVERIFY(PageWriter::render(content).contains(">" + defaultTitle + "</font>"));
    // Outside GB2312 and GBK: four-byte GB18030 sequences, no byte-order mark, no '?'.
    content.style.titleText = QStringLiteral("𠀀€");
    const QByteArray page = PageWriter::render(content);
    QVERIFY(page.startsWith("<html>\r\n"));
    QVERIFY(decoded(page).contains(QStringLiteral(">𠀀€</font>")));
    QVERIFY(!page.contains("?</font>"));
}

QTEST_GUILESS_MAIN(TestPageWriter)
#include "tst_pagewriter.moc"
