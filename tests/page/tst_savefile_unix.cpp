/*
 * Tests how ClassicPage::write and SaveFile behave when Linux blocks or breaks off a save. A
 * permission failure must name its cause in the error text and leave any old page as it was. A
 * read-only folder must make SaveFile rewrite a writable page in place, and a full tmpfs volume
 * must be reported with the old page intact. A target that is no regular file must be refused
 * unchanged, and a writer killed by SIGKILL must leave only the old page. AsPlainUser drops root
 * for the permission tests so the checks apply; SmallVolume mounts only as root, otherwise the
 * test is skipped.
 */
#include "page/classicpage.h"
#include "page/savefile.h"
#include "pagefiles.h"
#include "plainuser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <unistd.h>

namespace {

// A file system of 64 KiB mounted for one test (root only), unmounted when the test ends.
class SmallVolume
{
public:
    // Holds a 64 KiB tmpfs mounted over the given folder for the lifetime of the object.
    explicit SmallVolume(const QString &folder)
        : m_folder(QFile::encodeName(folder))
    {
        // The mount is tried only with effective uid 0; otherwise m_mounted stays false and the
        // caller skips.
        m_mounted = geteuid() == 0
                    && ::mount("listweave-test", m_folder.constData(), "tmpfs", 0, "size=64k") == 0;
    }
    // MNT_DETACH unmounts lazily, so the volume comes off even while something still holds it.
    ~SmallVolume()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }

private:
    // The encoded path is kept so the destructor can pass it to umount2.
    QByteArray m_folder;
    bool m_mounted = false;
};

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
    // Owner read, write and search: a folder that imposes no limit.
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions readWrite = QFile::ReadOwner | QFile::WriteOwner;
    QTest::newRow("read-only page") << "index.htm" << all << QFile::Permissions(QFile::ReadOwner) << "文件是只读的";
    // Without the execute bit the folder cannot be entered, so no page inside it can be reached.
    QTest::newRow("folder without search permission")
        << "index.htm" << readWrite << QFile::Permissions() << "没有进入文件夹";
    // A page in a subfolder is cut off the same way by its parent.
    QTest::newRow("below a folder without search permission")
        << "sub/index.htm" << readWrite << QFile::Permissions() << "没有进入文件夹";
    // Read and search only: the folder can be entered, but nothing new can be created in it.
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
    // As root this makes the folder nobody's and drops to nobody, so the permission bits take
    // effect.
    AsPlainUser plainUser(dir.path());
    const QString folder = dir.filePath(QStringLiteral("pages"));
    // Both folders are made before the permissions are cut.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("pages/sub")));
    const QString page = folder + QLatin1Char('/') + target;
    const QByteArray oldPage("old page");
    // Empty permissions mean the row has no old page.
    if (pagePermissions) {
        writeFile(page, oldPage);
        QVERIFY(QFile::setPermissions(page, pagePermissions));
    }
    QVERIFY(QFile::setPermissions(folder, folderPermissions));

    QString error;
    const PageDocument content = contentWith({QStringLiteral("/a/b.txt")}, QStringLiteral("2"));
    const bool written = ClassicPage::write(page, content, &error);
    // Permissions are restored before any check, because a failed QVERIFY returns at once and
    // QTemporaryDir must still be able to delete the folder.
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
    // While the folder is writable, the page is replaced rather than rewritten in place.
    QVERIFY(!SaveFile::rewritesInPlace(page));
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    // Once the folder is read and search only, SaveFile must switch to writing in place.
    QVERIFY(SaveFile::rewritesInPlace(page));
    QString error;
    const PageDocument content = contentWith({QStringLiteral("/a/b.txt")}, QStringLiteral("2"));
    const bool written = ClassicPage::write(page, content, &error);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(written);
    // The file must hold exactly the rendered page, with none of the 5000 old bytes left after it.
    QCOMPARE(readAll(page), ClassicPage::render(content, {}));
}

void TestSaveFileUnix::fullDiskIsReported_data()
{
    QTest::addColumn<int>("entryCount");
    QTest::newRow("page smaller than a write buffer") << 1;  // once lost at the final flush
    QTest::newRow("page of a few kilobytes") << 30;          // once cut to 4096 bytes
    QTest::newRow("page larger than the disk") << 2000;
}

void TestSaveFileUnix::fullDiskIsReported()
{
    QFETCH(int, entryCount);
    QTemporaryDir dir;
    // The small volume is mounted over the temporary folder, so the page and filler live on it.
    SmallVolume volume(dir.path());
    if (!volume.mounted())
        QSKIP("mounting a small file system needs root");
    const QString page = dir.filePath(QStringLiteral("index.htm"));
    writeFile(page, "old page");
    // 64 KiB of filler is more than the volume has left, so the disk is full before the page is
    // saved.
    writeFile(dir.filePath(QStringLiteral("filler")), QByteArray(64 * 1024, 'x')); // fills what is left
    QStringList entries;
    // The entry count sets how large the page to be written is.
    for (int i = 0; i < entryCount; ++i)
        entries << QStringLiteral("/files/document %1.txt").arg(i);
    QString error;
    QVERIFY(!ClassicPage::write(page, contentWith(entries, QStringLiteral("3")), &error));
    QVERIFY2(error.contains(QStringLiteral("磁盘空间不足")), qPrintable(error));
    // The old page must survive a save that ran out of space.
    QCOMPARE(readAll(page), QByteArray("old page"));
}

void TestSaveFileUnix::refusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("target"); // "FIFO": a named pipe made for the test
    QTest::addColumn<QString>("reason");
    // /dev/null is a character device and must not be replaced.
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
    // The "FIFO" row is replaced by a pipe in the temporary folder, whose path is known only at
    // run time.
    if (target == QLatin1String("FIFO")) {
        target = dir.filePath(QStringLiteral("pipe"));
        QVERIFY(::mkfifo(QFile::encodeName(target).constData(), 0600) == 0);
    }
    // The stat structure starts zeroed, so for the empty name, where stat fails, before and after
    // both stay zero.
    struct stat before = {};
    ::stat(QFile::encodeName(target).constData(), &before);
    QString error;
    QVERIFY(!ClassicPage::write(target, contentWith({QStringLiteral("/a/b.txt")}, QStringLiteral("2")), &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    struct stat after = {};
    ::stat(QFile::encodeName(target).constData(), &after);
    // An unchanged mode and inode mean the same object is still there, not a new file in its
    // place.
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
}

// A program killed while it writes leaves the old page and no file of its own beside it.
void TestSaveFileUnix::killedWriteLeavesNothing()
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("index.htm"));
    writeFile(page, "old page");
    // Forking lets the kill hit a child while the test process lives on to check the result.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The child writes 100000 bytes through SaveFile and is killed without closing or
        // committing it.
        SaveFile file(page);
        if (file.open())
            file.write(QByteArray(100000, 'x'));
        ::raise(SIGKILL);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    // The child must have died from SIGKILL, not exited normally.
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    QCOMPARE(readAll(page), QByteArray("old page"));
    // Listing hidden files too shows that no temporary file of the save was left beside the page.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("index.htm")});
}

QTEST_GUILESS_MAIN(TestSaveFileUnix)
#include "tst_savefile_unix.moc"
