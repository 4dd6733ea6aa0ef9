#include "page/classicpage.h"
#include "system/savefile.h"
#include "page/pagefiles.h"
#include "plainuser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <unistd.h>

namespace {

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

// Files of this process may grow to limit bytes while the object lives: a write or a reservation
// past it fails with EFBIG rather than ending the process with SIGXFSZ. Unlike a full disk, it
// needs no privilege.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limited = {limit, m_old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    struct rlimit m_old = {};
    void (*m_oldHandler)(int) = nullptr;
};

// A page of count links, in a few kilobytes.
PageDocument pageOf(int count)
{
    QStringList entries;
    for (int i = 0; i < count; ++i)
        entries << QStringLiteral("/files/document %1.txt").arg(i);
    return contentWith(entries, QStringLiteral("3"));
}

} // namespace

// Saving a page where Linux refuses or fails it: permissions, a full disk, what is no regular
// file, a writer killed on the way.
class TestSaveFileUnix : public QObject
{
    Q_OBJECT

private slots:
    void failureNamesTheCause_data();
    void failureNamesTheCause();
    void replacesWritablePageInReadOnlyFolder();
    void failedRewriteInPlaceKeepsTheOldPage_data();
    void failedRewriteInPlaceKeepsTheOldPage();
    void fullDiskIsReported_data();
    void fullDiskIsReported();
    void refusesWhatIsNoRegularFile_data();
    void refusesWhatIsNoRegularFile();
    void killedWriteLeavesNothing();
};

void TestSaveFileUnix::failureNamesTheCause_data()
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

void TestSaveFileUnix::failureNamesTheCause()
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
    const PageDocument content = contentWith({QStringLiteral("/a/b.txt")}, QStringLiteral("2"));
    const bool written = ClassicPage::write(page, content, &error);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!written);
    QVERIFY2(error.contains(reason), qPrintable(error));
    if (pagePermissions)
        QCOMPARE(readAll(page), oldPage);
}

// The page cannot be written beside the old one and renamed over it, so it is written in place.
void TestSaveFileUnix::replacesWritablePageInReadOnlyFolder()
{
    QTemporaryDir dir;
    AsPlainUser plainUser(dir.path());
    const QString page = dir.filePath(QStringLiteral("index.htm"));
    writeFile(page, QByteArray(5000, 'x'));
    QVERIFY(!SaveFile::rewritesInPlace(page));
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(SaveFile::rewritesInPlace(page));
    QString error;
    const PageDocument content = contentWith({QStringLiteral("/a/b.txt")}, QStringLiteral("2"));
    const bool written = ClassicPage::write(page, content, &error);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(written);
    QCOMPARE(readAll(page), ClassicPage::render(content, {}));
}

void TestSaveFileUnix::failedRewriteInPlaceKeepsTheOldPage_data()
{
    QTest::addColumn<int>("oldSize");
    QTest::addColumn<int>("newEntries");
    QTest::addColumn<qreal>("limit"); // where files stop growing, as a part of the new page's size
    // The space for the new page cannot be had: nothing of the old page is overwritten.
    QTest::newRow("no room for a larger page") << 100 << 30 << 0.5;
    // The space was had, and a write fails all the same half way: the old bytes go back.
    QTest::newRow("write fails half way") << 10000 << 30 << 0.5;
    QTest::newRow("write fails at the first byte") << 10000 << 30 << 0.0;
}

// A writable page in a folder where no file may be created is rewritten in place; a rewrite that
// fails leaves the old page as it was, and says so.
void TestSaveFileUnix::failedRewriteInPlaceKeepsTheOldPage()
{
    QFETCH(int, oldSize);
    QFETCH(int, newEntries);
    QFETCH(qreal, limit);
    QTemporaryDir dir;
    AsPlainUser plainUser(dir.path());
    const QString page = dir.filePath(QStringLiteral("index.htm"));
    QByteArray oldPage(oldSize, 'o');
    oldPage.front() = '<'; // the first byte, which any rewrite overwrites
    writeFile(page, oldPage);
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(SaveFile::rewritesInPlace(page));
    const PageDocument content = pageOf(newEntries);
    QString error;
    bool written = false;
    {
        const FileSizeLimit limited(rlim_t(limit * qreal(ClassicPage::render(content, {}).size())));
        written = ClassicPage::write(page, content, &error);
    }
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!written);
    QVERIFY2(error.contains(QStringLiteral("原文件完好无损")), qPrintable(error));
    QCOMPARE(readAll(page), oldPage);
}

void TestSaveFileUnix::fullDiskIsReported_data()
{
    QTest::addColumn<int>("entryCount");
    QTest::addColumn<bool>("inPlace"); // the folder allows no new file: the page is rewritten in place
    QTest::newRow("page smaller than a write buffer") << 1 << false;  // once lost at the final flush
    QTest::newRow("page of a few kilobytes") << 30 << false;          // once cut to 4096 bytes
    QTest::newRow("page larger than the disk") << 2000 << false;
    QTest::newRow("rewritten in place") << 30 << true; // once cut short, and no longer a page
    QTest::newRow("rewritten in place, larger than the disk") << 2000 << true;
}

void TestSaveFileUnix::fullDiskIsReported()
{
    QFETCH(int, entryCount);
    QFETCH(bool, inPlace);
    QTemporaryDir dir;
    SmallVolume volume(dir.path());
    if (!volume.mounted())
        QSKIP("mounting a small file system needs root");
    AsPlainUser plainUser(dir.path());
    const QString page = dir.filePath(QStringLiteral("index.htm"));
    writeFile(page, "old page");
    writeFile(dir.filePath(QStringLiteral("filler")), QByteArray(64 * 1024, 'x')); // fills what is left
    if (inPlace)
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    QString error;
    const bool written = ClassicPage::write(page, pageOf(entryCount), &error);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!written);
    QVERIFY2(error.contains(QStringLiteral("磁盘空间不足")), qPrintable(error));
    QCOMPARE(error.contains(QStringLiteral("原文件完好无损")), inPlace);
    QCOMPARE(readAll(page), QByteArray("old page"));
}

void TestSaveFileUnix::refusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("target"); // "FIFO": a named pipe made for the test
    QTest::addColumn<QString>("reason");
    QTest::newRow("character device") << "/dev/null" << "“/dev/null”：它是字符设备，不是普通文件";
    QTest::newRow("named pipe") << "FIFO" << "它是命名管道，不是普通文件";
    QTest::newRow("empty name") << "" << "没有文件名"; // once an endless search for an existing folder
}

// Only a regular file or a missing name is replaced by a page; anything else stays what it is.
void TestSaveFileUnix::refusesWhatIsNoRegularFile()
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
    QVERIFY(!ClassicPage::write(target, contentWith({QStringLiteral("/a/b.txt")}, QStringLiteral("2")), &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    struct stat after = {};
    ::stat(QFile::encodeName(target).constData(), &after);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
}

// A program killed while it writes leaves the old page and no file of its own beside it.
void TestSaveFileUnix::killedWriteLeavesNothing()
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

QTEST_GUILESS_MAIN(TestSaveFileUnix)
#include "tst_savefile_unix.moc"
