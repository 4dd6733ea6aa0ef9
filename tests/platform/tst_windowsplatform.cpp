#include "dialogs/frmabout.h"
#include "files/pathentries.h"
#include "mainwindow/form1.h"
#include "system/localpaths.h"
#include "page/modernpage.h"
#include "page/pagereader.h"
#include "page/classicpage.h"
#include "platform/fakeplatform.h"
#include "platform/folderlink.h"
#include "platform/heldfile.h"
#include "platform/waitingpipe.h"
#include "platform/windowsregistry.h"
#include "saving/pagesaving.h"
#include "selection/directorylist.h"
#include "selection/drivelist.h"
#include "selection/filelist.h"
#include "thumbnails/entrydetailsgatherer.h"
#include "thumbnails/thumbnailcache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(HeldFile::Sharing)
Q_DECLARE_METATYPE(PageFormat)
Q_DECLARE_METATYPE(LinkStyle)

// What only Windows has: drive letters, its registry, files held open by other programs, and
// entries with backslashes.
class TestWindowsPlatform : public QObject
{
    Q_OBJECT

private slots:
    void drivesAreTheMachinesDrives();
    void eachDriveKeepsItsCurrentDirectory();
    void driveThatCannotBeReadChangesOnlyTheDriveList();
    void entriesHaveBackslashes();
    void keyValuesReadThroughTheRegistry_data();
    void keyValuesReadThroughTheRegistry();
    void sysInfoStartsTheToolTheRegistryNames();
    void savingOverAPageHeldOpen_data();
    void savingOverAPageHeldOpen();
    void pageNameOutsideTheAnsiCodePage();
    void savedPagesAreVisibleAndReopen_data();
    void savedPagesAreVisibleAndReopen();
    void pageOnALongPath();
    void windowsPathsResolveAsTheSystemDoes_data();
    void windowsPathsResolveAsTheSystemDoes();
    void oneFileInAnyCaseIsListedOnce();
    void modernPageNeverListsItselfInAnotherCase();
    void modernPageLinksFileAddresses_data();
    void modernPageLinksFileAddresses();
    void thumbnailsAreCachedAndReplaced();
    void thumbnailCacheIsKeptOnlyInFolders_data();
    void thumbnailCacheIsKeptOnlyInFolders();
    void namesThatAreNoFilesAreNeverOpened_data();
    void namesThatAreNoFilesAreNeverOpened();
    void filesAreOpenedOnlyToBeRead_data();
    void filesAreOpenedOnlyToBeRead();
};

namespace {

const QString testKey = QStringLiteral("Software\\Listweave tests\\Registry");

QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A platform of fakes but for Windows' own registry.
Platform withRegistry(FakePlatform &fake, Registry &registry)
{
    return {fake.dialogs, fake.messages, fake.browser, fake.launcher, registry, fake.drives};
}

} // namespace

void TestWindowsPlatform::drivesAreTheMachinesDrives()
{
    const Drives drives = Drives::forThisSystem();
    const QString system = QDir::toNativeSeparators(QDir::rootPath()); // "C:\"
    QStringList roots;
    for (const Drives::Volume &volume : drives.volumes()) {
        roots << volume.root;
        QVERIFY2(volume.label.startsWith(volume.root.left(2).toLower()), qPrintable(volume.label));
    }
    QVERIFY2(roots.contains(system), qPrintable(roots.join(QLatin1Char(' '))));
    const int c = drives.volumeOf(system);
    QCOMPARE(drives.volumes().at(c).root, system);
    QCOMPARE(drives.volumeOf(system.toLower() + QStringLiteral("Windows")), c); // letter case is no matter
}

// A drive opens on its own current directory, not on another drive's.
void TestWindowsPlatform::eachDriveKeepsItsCurrentDirectory()
{
    QTemporaryDir dir;
    const QString folder = QDir::toNativeSeparators(dir.path());
    const QString before = QDir::currentPath();
    const auto restore = qScopeGuard([&] { QDir::setCurrent(before); });
    Drives drives = Drives::forThisSystem();
    const int volume = drives.volumeOf(folder);
    QVERIFY(volume >= 0);
    QVERIFY(drives.setCurrentDirectory(folder));
    QCOMPARE(QDir::toNativeSeparators(QDir::currentPath()), folder);
    QCOMPARE(drives.currentDirectoryOf(volume), folder);
    for (int other = 0; other < drives.volumes().size(); ++other) {
        if (other != volume)
            QVERIFY(!drives.currentDirectoryOf(other).startsWith(folder.left(2), Qt::CaseInsensitive));
    }
}

void TestWindowsPlatform::driveThatCannotBeReadChangesOnlyTheDriveList()
{
    QString missing; // a drive letter that this machine does not have
    for (char letter = 'Y'; letter > 'D' && missing.isEmpty(); --letter) {
        if (!QFileInfo::exists(QStringLiteral("%1:/").arg(QLatin1Char(letter))))
            missing = QStringLiteral("%1:\\").arg(QLatin1Char(letter));
    }
    QVERIFY(!missing.isEmpty());
    QTemporaryDir dir;
    FakePlatform fake({{missing, missing.left(2).toLower()}});
    Form1 form(fake.platform());
    QVERIFY(form.Dir1->setPath(dir.path()));
    form.Drive1->setCurrentIndex(1);
    QCOMPARE(form.Drive1->Drive(), missing);
    QCOMPARE(form.Dir1->Path(), QDir::toNativeSeparators(dir.path()));
    QVERIFY(fake.messages.shown.isEmpty());
}

// The add command builds an entry from the folder and the name, joined by one backslash.
void TestWindowsPlatform::entriesHaveBackslashes()
{
    QTemporaryDir dir;
    QFile(dir.filePath(QStringLiteral("a.txt"))).open(QIODevice::WriteOnly);
    FakePlatform fake;
    Form1 form(fake.platform());
    QVERIFY(form.Dir1->setPath(dir.path()));
    QCOMPARE(form.File1->Path(), QDir::toNativeSeparators(dir.path()));
    form.File1->setListIndex(0);
    form.File1->setSelected(0, true);
    form.Command4_Click();
    const QString entry = QDir::toNativeSeparators(dir.path()) + QStringLiteral("\\a.txt");
    QCOMPARE(form.List1->entries(), QStringList{entry});
    QVERIFY(!entry.contains(QLatin1Char('/')));
}

void TestWindowsPlatform::keyValuesReadThroughTheRegistry_data()
{
    QTest::addColumn<quint32>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("value");
    QTest::newRow("text") << Registry::REG_SZ << QByteArray("C:\\Tools\\sysinfo.exe\0", 21) << true
                          << "C:\\Tools\\sysinfo.exe";
    QTest::newRow("text without its NUL") << Registry::REG_SZ << QByteArray("C:\\Tools") << true << "C:\\Tools";
    QTest::newRow("more than 1024 bytes counts as missing") << Registry::REG_SZ << QByteArray(1025, 'x') << false
                                                            << "";
}

// The About box's look-up against a key that the test writes under HKEY_CURRENT_USER through the
// same wrapper.
void TestWindowsPlatform::keyValuesReadThroughTheRegistry()
{
    QFETCH(quint32, type);
    QFETCH(QByteArray, data);
    QFETCH(bool, found);
    QFETCH(QString, value);
    WindowsRegistry registry;
    const auto removeKey = qScopeGuard([&] { registry.deleteKey(Registry::HKEY_CURRENT_USER, QStringLiteral("Software\\Listweave tests")); });
    QCOMPARE(registry.setValue(Registry::HKEY_CURRENT_USER, testKey, QStringLiteral("PATH"), type, data),
             Registry::ERROR_SUCCESS);
    FakePlatform fake;
    frmAbout about(withRegistry(fake, registry));
    QString read = QStringLiteral("old");
    QCOMPARE(about.GetKeyValue(Registry::HKEY_CURRENT_USER, testKey, QStringLiteral("PATH"), read), found);
    QCOMPARE(read, value);
    QVERIFY(!about.GetKeyValue(Registry::HKEY_CURRENT_USER, testKey, QStringLiteral("missing"), read));
}

// The tool named by the value under HKEY_LOCAL_MACHINE is started; Wine's own registry lets the
// test put one there, and the value that was there before comes back.
void TestWindowsPlatform::sysInfoStartsTheToolTheRegistryNames()
{
    const QString key = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
    const QString tool = QStringLiteral("C:\\Listweave test\\msinfo32.exe");
    WindowsRegistry registry;
    Registry::Handle open = 0;
    QByteArray before(1024, '\0');
    quint32 beforeType = 0;
    quint32 beforeSize = quint32(before.size());
    const bool hadValue = registry.RegOpenKeyEx(Registry::HKEY_LOCAL_MACHINE, key, Registry::KEY_READ, &open) == Registry::ERROR_SUCCESS
                          && registry.RegQueryValueEx(open, QStringLiteral("PATH"), &beforeType, before.data(), &beforeSize) == Registry::ERROR_SUCCESS;
    if (open)
        registry.RegCloseKey(open);
    if (registry.setValue(Registry::HKEY_LOCAL_MACHINE, key, QStringLiteral("PATH"), Registry::REG_SZ, tool.toLatin1() + '\0')
        != Registry::ERROR_SUCCESS)
        QSKIP("this user may not write under HKEY_LOCAL_MACHINE");
    const auto restore = qScopeGuard([&] {
        if (hadValue)
            registry.setValue(Registry::HKEY_LOCAL_MACHINE, key, QStringLiteral("PATH"), beforeType, before.left(beforeSize));
        else
            registry.deleteValue(Registry::HKEY_LOCAL_MACHINE, key, QStringLiteral("PATH"));
    });
    FakePlatform fake;
    fake.launcher.startable = {tool};
    frmAbout about(withRegistry(fake, registry));
    about.StartSysInfo();
    QCOMPARE(fake.launcher.started, QStringList{tool});
    QVERIFY(fake.messages.shown.isEmpty());
}

void TestWindowsPlatform::savingOverAPageHeldOpen_data()
{
    QTest::addColumn<HeldFile::Sharing>("sharing");
    QTest::addColumn<bool>("saved");
    QTest::newRow("held by a reader that lets it be replaced") << HeldFile::Sharing::LetsReplace << true;
    QTest::newRow("held by a reader that locks it") << HeldFile::Sharing::Locks << false;
}

// Another program holds the old page open: the new one replaces it where that program allows,
// and otherwise the old page stays whole, with nothing left beside it.
void TestWindowsPlatform::savingOverAPageHeldOpen()
{
    QFETCH(HeldFile::Sharing, sharing);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("index.htm"));
    {
        QFile old(page);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old page");
    }
    PageDocument content;
    content.entries = {QStringLiteral("C:\\readme.txt")};
    content.columnText = QStringLiteral("3");
    QString error;
    bool written = false;
    {
        const HeldFile holder(page, sharing);
        QVERIFY(holder.isOpen());
        written = ClassicPage::write(page, content, &error);
    }
    QCOMPARE(written, saved);
    QCOMPARE(readAll(page), saved ? ClassicPage::render(content, {}) : QByteArray("old page"));
    if (!saved)
        QVERIFY2(error.contains(QStringLiteral("文件正被其他程序使用")), qPrintable(error));
    const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    QVERIFY2(files == QStringList{QStringLiteral("index.htm")}, qPrintable(files.join(QLatin1Char(' '))));
}

// The wide calls keep a name that the ANSI code page has no characters for.
void TestWindowsPlatform::pageNameOutsideTheAnsiCodePage()
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("一览 ελληνικά.htm"));
    PageDocument content;
    content.entries = {QDir::toNativeSeparators(dir.filePath(QStringLiteral("ελληνικά.txt")))};
    content.columnText = QStringLiteral("1");
    QString error;
    QVERIFY(ClassicPage::write(page, content, &error));
    QCOMPARE(readAll(page), ClassicPage::render(content, {}));
    QVERIFY(ClassicPage::write(page, content, &error)); // and replaced
}

void TestWindowsPlatform::modernPageLinksFileAddresses_data()
{
    QTest::addColumn<LinkStyle>("links");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("href");
    const LinkStyle byFormat = LinkStyle::FormatDefault;
    const LinkStyle relative = LinkStyle::Relative;
    QTest::newRow("under the page's folder, relative") << byFormat << "C:\\Site\\docs\\a b.txt" << "docs/a%20b.txt";
    QTest::newRow("folder named in another letter case") << byFormat << "c:\\site\\a.txt" << "a.txt";
    QTest::newRow("elsewhere on the drive") << byFormat << "C:\\Other\\a.txt" << "file:///C:/Other/a.txt";
    QTest::newRow("on another drive") << byFormat << "D:\\Photos\\summer.2000.jpg" << "file:///D:/Photos/summer.2000.jpg";
    QTest::newRow("on a share") << byFormat << "\\\\server\\share\\a.txt" << "file://server/share/a.txt";
    QTest::newRow("relative: beside the folder") << relative << "C:\\Other\\a.txt" << "../Other/a.txt";
    QTest::newRow("relative: drive letter in another case") << relative << "c:\\OTHER\\a.txt" << "../OTHER/a.txt";
    QTest::newRow("relative: another drive") << relative << "D:\\data\\a.txt" << "file:///D:/data/a.txt";
    QTest::newRow("relative: a share") << relative << "\\\\server\\share\\x" << "file://server/share/x";
}

// The modern page links addresses, "/" between their parts, relative under the page's folder and,
// asked to, beside it, but never to another drive or a share, which no relative path reaches.
void TestWindowsPlatform::modernPageLinksFileAddresses()
{
    QFETCH(LinkStyle, links);
    QFETCH(QString, entry);
    QFETCH(QString, href);
    PageDocument request;
    request.entries = {entry};
    request.columnText = QStringLiteral("1");
    request.links = links;
    const QByteArray page = ModernPage::render(request, {}, QStringLiteral("C:\\Site"));
    QVERIFY2(page.contains("href='" + href.toUtf8() + "'"), page.constData());
}

void TestWindowsPlatform::savedPagesAreVisibleAndReopen_data()
{
    QTest::addColumn<PageFormat>("format");
    QTest::addColumn<bool>("overAnOldPage");
    QTest::newRow("classic, new") << PageFormat::Classic << false;
    QTest::newRow("classic, over an old page") << PageFormat::Classic << true;
    QTest::newRow("modern, new") << PageFormat::Modern << false;
    QTest::newRow("modern, over an old page") << PageFormat::Modern << true;
}

// A page written is a file like any other, shown by Explorer and the dialogs, and reads back as
// the document it was written from; written again from what was read, it is the same page.
void TestWindowsPlatform::savedPagesAreVisibleAndReopen()
{
    QFETCH(PageFormat, format);
    QFETCH(bool, overAnOldPage);
    QTemporaryDir dir;
    const QString page = QDir::toNativeSeparators(dir.filePath(QStringLiteral("index.htm")));
    if (overAnOldPage) {
        QFile old(page);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old page");
    }
    PageDocument document;
    document.format = format;
    document.entries = {QStringLiteral("C:\\data\\a.txt"), QStringLiteral("D:\\Photos\\夏天.jpg"),
                        QStringLiteral("\\\\server\\share\\b.txt")};
    document.columnText = QStringLiteral("2");
    QString error;
    QCOMPARE(writePage(page, document, &error), SaveOutcome::Written);
    QVERIFY(!QFileInfo(page).isHidden()); // Windows' hidden attribute

    const std::optional<PageDocument> read = readPageFile(page, &error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(read->entries, document.entries);
    const QByteArray written = readAll(page);
    QCOMPARE(writePage(page, *read, &error), SaveOutcome::Written);
    if (format == PageFormat::Classic)
        QCOMPARE(readAll(page), written);
}

// Past the 260 characters of a plain path, a page is written, replaced and read back all the same.
void TestWindowsPlatform::pageOnALongPath()
{
    QTemporaryDir dir;
    QString folder = QDir::toNativeSeparators(dir.path());
    while (folder.size() < 300)
        folder += QStringLiteral("\\a folder of forty characters, for length");
    QVERIFY(QDir().mkpath(folder));
    const QString page = folder + QStringLiteral("\\index.htm");
    PageDocument document;
    document.entries = {QStringLiteral("C:\\data\\a.txt")};
    document.columnText = QStringLiteral("1");
    QString error;
    QVERIFY2(ClassicPage::write(page, document, &error), qPrintable(error));
    QVERIFY2(ClassicPage::write(page, document, &error), qPrintable(error));
    const std::optional<PageDocument> read = readPageFile(page, &error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(read->entries, document.entries);
}

void TestWindowsPlatform::windowsPathsResolveAsTheSystemDoes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("absolute");
    const QString folder = QStringLiteral("C:\\data\\pages");
    QTest::newRow("relative") << "a.txt" << folder << "C:\\data\\pages\\a.txt";
    QTest::newRow("full, slashes") << "C:/data/a.txt" << folder << "C:\\data\\a.txt";
    QTest::newRow("small drive letter") << "c:\\data\\a.txt" << folder << "C:\\data\\a.txt";
    QTest::newRow("drive-relative, the folder's drive") << "C:b.txt" << folder << "C:\\data\\pages\\b.txt";
    QTest::newRow("drive-relative, small letter") << "c:..\\b.txt" << folder << "C:\\data\\b.txt";
    QTest::newRow("rooted on the folder's drive") << "\\b.txt" << folder << "C:\\b.txt";
    QTest::newRow("a share") << "\\\\server\\share\\x\\..\\b.txt" << folder << "\\\\server\\share\\b.txt";
    // Wine keeps Z: current at its root, as Windows does a drive the process never entered.
    QTest::newRow("drive-relative, another drive") << "z:b.txt" << folder << "Z:\\b.txt";
}

// Names resolve as GetFullPathNameW resolves them: a drive-relative name against the folder
// current on its drive, a drive's letter in either case one drive.
void TestWindowsPlatform::windowsPathsResolveAsTheSystemDoes()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, absolute);
    QCOMPARE(absoluteCleanPath(path, folder), absolute);
}

// A file named in another letter case or with slashes is the file listed already.
void TestWindowsPlatform::oneFileInAnyCaseIsListedOnce()
{
    QTemporaryDir dir;
    const QString file = QDir::toNativeSeparators(dir.filePath(QStringLiteral("Readme.txt")));
    QFile made(file);
    QVERIFY(made.open(QIODevice::WriteOnly));
    made.close();
    EntryGatherer gatherer({file.toUpper()});
    gatherer.addPaths({file, file.toLower(), QDir::fromNativeSeparators(file)});
    const GatheredEntries gathered = gatherer.take();
    QVERIFY2(gathered.entries.isEmpty(), qPrintable(gathered.entries.join(QLatin1Char('|'))));
    QCOMPARE(gathered.skippedFor(GatheredEntries::SkipReason::AlreadyListed), 3);
}

// A page of cards written into a folder it lists shows no card of itself, however the list names it.
void TestWindowsPlatform::modernPageNeverListsItselfInAnotherCase()
{
    QTemporaryDir dir;
    const QString page = QDir::toNativeSeparators(dir.filePath(QStringLiteral("Index.htm")));
    const QString other = QDir::toNativeSeparators(dir.filePath(QStringLiteral("a.txt")));
    PageDocument document;
    document.format = PageFormat::Modern;
    document.entries = {page.toUpper(), QDir::fromNativeSeparators(page).toLower(), other};
    document.columnText = QStringLiteral("1");
    QString error;
    QCOMPARE(writePage(page, document, &error), SaveOutcome::Written);
    const QByteArray written = readAll(page);
    QVERIFY(written.contains("href='a.txt'"));
    QVERIFY2(!written.toLower().contains("index.htm'"), written.constData());
}

// A newer thumbnail takes the older one's place, which Windows allows only once no handle holds
// the new file.
void TestWindowsPlatform::thumbnailsAreCachedAndReplaced()
{
    QTemporaryDir dir;
    const ThumbnailCache cache(dir.filePath(QStringLiteral("thumbnails")));
    const QByteArray uri = ThumbnailCache::uriOf(QDir::toNativeSeparators(dir.filePath(QStringLiteral("photo.png"))));
    for (const QColor colour : {QColor(Qt::green), QColor(Qt::red)}) {
        QImage thumbnail(60, 40, QImage::Format_RGB32);
        thumbnail.fill(colour);
        QVERIFY(cache.store(thumbnail, uri, 1000, ThumbnailCache::Size::Large));
        const std::optional<QImage> found = cache.find(uri, 1000, ThumbnailCache::Size::Large);
        QVERIFY(found);
        QCOMPARE(found->pixelColor(30, 20), colour);
    }
    QCOMPARE(QDir(dir.filePath(QStringLiteral("thumbnails/large"))).entryList(QDir::Files).size(), 1);
}

void TestWindowsPlatform::thumbnailCacheIsKeptOnlyInFolders_data()
{
    QTest::addColumn<QString>("replaced"); // under the cache's root, "" for the root itself
    QTest::addColumn<bool>("byLink");
    QTest::newRow("a file where the cache's folder belongs") << "" << false;
    QTest::newRow("a file where the folder of large thumbnails belongs") << "large" << false;
    QTest::newRow("a symbolic link where the cache's folder belongs") << "" << true;
    QTest::newRow("a symbolic link where the folder of large thumbnails belongs") << "large" << true;
}

// A file or a reparse point put in the place of one of the cache's folders is neither written
// through nor read through; what a link leads to is left alone.
void TestWindowsPlatform::thumbnailCacheIsKeptOnlyInFolders()
{
    QFETCH(QString, replaced);
    QFETCH(bool, byLink);
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("thumbnails"));
    const QString place = replaced.isEmpty() ? root : root + QLatin1Char('/') + replaced;
    QVERIFY(QDir().mkpath(QFileInfo(place).absolutePath()));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    if (byLink) {
        if (!makeFolderLink(place, elsewhere))
            QSKIP("This system makes no symbolic link here (Wine, or Windows without the right to make one).");
    } else {
        QFile file(place);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a folder");
    }
    const ThumbnailCache cache(root);
    const QByteArray uri = ThumbnailCache::uriOf(QDir::toNativeSeparators(dir.filePath(QStringLiteral("photo.png"))));
    QImage thumbnail(60, 40, QImage::Format_RGB32);
    thumbnail.fill(Qt::green);
    QVERIFY(!cache.store(thumbnail, uri, 1000, ThumbnailCache::Size::Large));
    if (replaced.isEmpty())
        QVERIFY(!cache.recordFailure(uri, 1000));
    QVERIFY(QDir(elsewhere).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    if (!byLink)
        QCOMPARE(readAll(place), QByteArray("not a folder"));
    // A thumbnail put where the link leads is not found through it either.
    QVERIFY(QDir().mkpath(elsewhere + QStringLiteral("/large")));
    QVERIFY(ThumbnailCache(elsewhere).store(thumbnail, uri, 1000, ThumbnailCache::Size::Large));
    if (byLink)
        QVERIFY(!cache.find(uri, 1000, ThumbnailCache::Size::Large));
}

void TestWindowsPlatform::namesThatAreNoFilesAreNeverOpened_data()
{
    QTest::addColumn<QString>("name"); // "<dir>" stands for a folder of the test's own
    QTest::addColumn<QString>("kind");
    QTest::newRow("a device's name in a folder") << "<dir>\\NUL" << "字符设备";
    QTest::newRow("a device's name in another letter case") << "<dir>\\con" << "字符设备";
    QTest::newRow("a serial port's name") << "<dir>\\COM1" << "字符设备";
    QTest::newRow("a device in the device space") << "\\\\.\\NUL" << "特殊文件";
    QTest::newRow("a drive in the device space") << "\\\\.\\C:" << "特殊文件";
    QTest::newRow("a named pipe") << "\\\\.\\pipe\\listweave-test" << "命名管道";
    QTest::newRow("a folder") << "<dir>" << "文件夹";
}

// Device names and pipes are told apart by name and never opened: reopening one as a page, its
// card on a modern page and saving a page over it all say what it is. A pipe whose server waits
// for a client is never connected to.
void TestWindowsPlatform::namesThatAreNoFilesAreNeverOpened()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QTemporaryDir dir;
    name.replace(QLatin1String("<dir>"), QDir::toNativeSeparators(dir.path()));
    const WaitingPipe pipe(QStringLiteral("listweave-test"));
    QVERIFY(pipe.isOpen());
    const QString reason = QStringLiteral("它是%1，不是普通文件").arg(kind);

    QString whyNot;
    QVERIFY(!readPageFile(name, &whyNot));
    QVERIFY2(whyNot.contains(reason), qPrintable(whyNot));

    const std::optional<QList<EntryDetails>> details = EntryDetailsGatherer::gather({name}, {true, dir.filePath(QStringLiteral("cache"))});
    QVERIFY(details);
    QCOMPARE(details->first().presence, EntryDetails::Presence::Present);
    QCOMPARE(details->first().size, qint64(-1));
    QVERIFY(details->first().thumbnail.isEmpty());

    if (kind != QStringLiteral("文件夹")) {
        PageDocument content;
        content.entries = {QStringLiteral("C:\\readme.txt")};
        content.columnText = QStringLiteral("1");
        QString error;
        QVERIFY(!ClassicPage::write(name, content, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
    }
    QVERIFY(!pipe.wasOpenedByAClient());
}

void TestWindowsPlatform::filesAreOpenedOnlyToBeRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("present");
    QTest::newRow("a text file, known by its name") << "notes.txt" << true;
    QTest::newRow("a picture, read for its thumbnail") << "photo.png" << false;
}

// A modern page's file on a drive is looked at by its attributes and opened only where its bytes
// are read: one that another program keeps to itself is a card of its own all the same, unless it
// has to be read, and then it is a card of a file that cannot be read.
void TestWindowsPlatform::filesAreOpenedOnlyToBeRead()
{
    QFETCH(QString, name);
    QFETCH(bool, present);
    QTemporaryDir dir;
    const QString file = QDir::toNativeSeparators(dir.filePath(name));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(file, "PNG"));
    const HeldFile holder(file, HeldFile::Sharing::KeepsToItself);
    QVERIFY(holder.isOpen());

    const std::optional<QList<EntryDetails>> details
        = EntryDetailsGatherer::gather({file}, {true, dir.filePath(QStringLiteral("cache"))});
    QVERIFY(details);
    const EntryDetails &card = details->first();
    QCOMPARE(card.presence, present ? EntryDetails::Presence::Present : EntryDetails::Presence::Unreadable);
    QCOMPARE(card.size, QFileInfo(file).size());
    QVERIFY(card.thumbnail.isEmpty());
}

QTEST_MAIN(TestWindowsPlatform)
#include "tst_windowsplatform.moc"
