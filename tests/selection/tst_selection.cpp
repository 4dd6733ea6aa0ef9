/*
 * Drives the file-choosing window through its directory, drive, file and chosen-file lists as a
 * user would, with clicks, double clicks, typing, pastes and drops, and checks the lists, the hint
 * line and the message boxes that result. Each test builds a temporary folder with a Fixture, a
 * FakePlatform for drives and messages, and a Form1 on that platform. The form moves the process's
 * current directory, so the test object restores it once all tests have run. Helper types create
 * names that are not UTF-8, install an icon theme for a test and undo it afterwards.
 */
#include "mainwindow/form1.h"
#include "platform/fakeplatform.h"
#include "controls/listcontrol.h"
#include "selection/directorylist.h"
#include "selection/drivelist.h"
#include "selection/filelist.h"

#include <QDir>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>
#include <QScopeGuard>
#include <QStyle>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder of files for the browser to show.
class Fixture
{
public:
    // The default five files are relied on by tests that expect ListCount() to be 5 or select rows
    // up to 4.
    explicit Fixture(const QStringList &names = {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
    {
        for (const QString &name : names) {
            // Creates the parent first so that names such as "sub/deeper/y.txt" get their
            // subfolders; opening for writing then leaves an empty file.
            QDir(m_dir.path()).mkpath(QFileInfo(m_dir.filePath(name)).path());
            QFile file(m_dir.filePath(name));
            file.open(QIODevice::WriteOnly);
        }
    }
    QString path() const { return m_dir.path(); }
    QString entry(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }

private:
    QTemporaryDir m_dir;
};

// A file made by the bytes of its name, which QTemporaryDir cannot remove when they are not UTF-8.
class RawNamedFile
{
public:
    // Opened by its raw bytes with POSIX calls, so the name reaches the file system exactly as
    // given, for example ending in the byte 0xFF.
    explicit RawNamedFile(const QByteArray &bytes)
        : m_bytes(bytes)
    {
        const int fd = ::open(bytes.constData(), O_CREAT | O_WRONLY, 0644);
        m_created = fd >= 0;
        if (m_created)
            ::close(fd);
    }
    // Unlinks whether or not creation succeeded; this runs before the owning Fixture's
    // QTemporaryDir removes the folder when the RawNamedFile is declared after it.
    ~RawNamedFile() { ::unlink(m_bytes.constData()); }
    bool created() const { return m_created; }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    bool m_created = false;
};

// An icon theme in a folder of its own, made the application's for as long as it lives; the theme
// before it comes back afterwards.
class IconTheme
{
public:
    // The theme has a single fixed 16-pixel "places" directory, and each named icon is a plain PNG
    // in it.
    IconTheme(const QString &name, const QStringList &folderIcons)
    {
        const QString sizeFolder = QStringLiteral("16x16/places");
        QDir(m_dir.path()).mkpath(name + QLatin1Char('/') + sizeFolder);
        QFile index(m_dir.filePath(name + QStringLiteral("/index.theme")));
        if (index.open(QIODevice::WriteOnly))
            index.write(QStringLiteral("[Icon Theme]\nName=%1\nDirectories=%2\n\n[%2]\nSize=16\nType=Fixed\n")
                            .arg(name, sizeFolder)
                            .toUtf8());
        // Each icon is filled one step lighter than the one before, so two theme icons never paint
        // the same image.
        QColor colour(Qt::darkGreen);
        for (const QString &icon : folderIcons) {
            QImage picture(16, 16, QImage::Format_ARGB32);
            picture.fill(colour = colour.lighter(150));
            picture.save(m_dir.filePath(QStringLiteral("%1/%2/%3.png").arg(name, sizeFolder, icon)));
        }
        // Only the new folder is searched, so no system theme can supply the icons the theme
        // lacks.
        QIcon::setThemeSearchPaths({m_dir.path()});
        QIcon::setThemeName(name);
    }
    ~IconTheme()
    {
        QIcon::setThemeSearchPaths(m_searchPaths);
        QIcon::setThemeName(m_name);
    }

private:
    QTemporaryDir m_dir;
    // Default member initializers run before the constructor body, so the previous search paths
    // and name are captured before the body replaces them.
    QStringList m_searchPaths = QIcon::themeSearchPaths();
    QString m_name = QIcon::themeName();
};

// Restores the process's current directory, which the browser moves.
class CurrentDirectoryGuard
{
public:
    // Saved when the guard is made and set back on destruction; as a member of TestSelection this
    // happens once, after every test slot.
    ~CurrentDirectoryGuard() { QDir::setCurrent(m_saved); }

private:
    QString m_saved = QDir::currentPath();
};

} // namespace

// Each slot builds its own fixture and form; only the current directory is shared between slots,
// and several tests compare against it.
class TestSelection : public QObject
{
    Q_OBJECT

private slots:
    void openingADirectoryListsItsFiles();
    void directoryListShowsTheStylesFolderIcons_data();
    void directoryListShowsTheStylesFolderIcons();
    void driveChange();
    void vanishedDirectoryKeepsLists();
    void hints();
    void addSelected_data();
    void addSelected();
    void doubleClickAddsOnce();
    void removeSelected();
    void doubleClickRemovesCurrent();
    void clear();
    void awkwardFileNames();
    void columnField_data();
    void columnField();
    void longPasteIsCorrectedAtOnce_data();
    void longPasteIsCorrectedAtOnce();
    void doubleClickOnBlankChangesNothing();
    void foldersThatAreNotUtf8();
    void dropAppendsFiles_data();
    void dropAppendsFiles();
    void openWithReportsWhatItSkipped();
    void dropOfManyPathsInOneFolder();
    void dropOfWhatIsNoLocalFile_data();
    void dropOfWhatIsNoLocalFile();

private:
    // Without it the process would end the run with its current directory inside a temporary
    // folder that has been removed.
    CurrentDirectoryGuard m_currentDirectory;
};

// A dot file and a subfolder are made alongside three files so that the file list is shown to skip
// both and to sort case-insensitively, a before B before c.
void TestSelection::openingADirectoryListsItsFiles()
{
    Fixture files({"B.txt", "a.txt", ".hidden", "c.txt"});
    QDir(files.path()).mkdir(QStringLiteral("sub"));
    FakePlatform fake;
    Form1 form(fake.platform());
    form.Label2->setText(QStringLiteral("old hint"));
    // Setting the path must leave the files unselected and the hint text untouched, while moving
    // the process's current directory to the canonical form of the folder.
    QVERIFY(form.Dir1->setPath(files.path()));
    QCOMPARE(form.File1->entries(), (QStringList{"a.txt", "B.txt", "c.txt"}));
    QVERIFY(form.File1->selectedRows().isEmpty());
    QCOMPARE(QDir::currentPath(), QDir(files.path()).canonicalPath());
    QCOMPARE(form.Label2->text(), QStringLiteral("old hint"));
    // The directory list holds the ancestors down to the directory, then its subdirectories.
    QCOMPARE(form.Dir1->item(form.Dir1->count() - 1)->text().trimmed(), QStringLiteral("sub"));
}

// Three cases: the style's default icons, a theme that supplies folder icons of its own, and a
// theme that has none; the list must follow the style in every case.
void TestSelection::directoryListShowsTheStylesFolderIcons_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QStringList>("themeIcons");
    QTest::newRow("no icon theme") << QString() << QStringList();
    QTest::newRow("a theme with folder icons") << "folders" << QStringList{"folder", "folder-open"};
    QTest::newRow("a theme without them") << "nofolders" << QStringList();
}

// Ancestors show an open folder, subdirectories a closed one, painted as the style paints them
// at every pixel ratio and in every mode a list item is painted in.
void TestSelection::directoryListShowsTheStylesFolderIcons()
{
    QFETCH(QString, theme);
    QFETCH(QStringList, themeIcons);
    // The optional keeps the theme alive until the end of the test, and leaves the application's
    // theme alone for the first row.
    std::optional<IconTheme> iconTheme;
    if (!theme.isEmpty())
        iconTheme.emplace(theme, themeIcons);
    Fixture files;
    QDir(files.path()).mkdir(QStringLiteral("sub"));
    DirectoryList list;
    QVERIFY(list.setPath(files.path()));
    const QIcon open = list.style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = list.style()->standardIcon(QStyle::SP_DirIcon);
    for (qreal ratio : {1.0, 2.0, 3.0}) {
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Selected, QIcon::Disabled}) {
            const auto painted = [&](const QIcon &icon) { return icon.pixmap(list.iconSize(), ratio, mode).toImage(); };
            // Row 0 is the top ancestor and row count-2 the fixture folder itself, both open; the
            // last row is the subfolder "sub", closed.
            QCOMPARE(painted(list.item(0)->icon()), painted(open));
            QCOMPARE(painted(list.item(list.count() - 2)->icon()), painted(open));
            QCOMPARE(painted(list.item(list.count() - 1)->icon()), painted(closed));
        }
    }
}

// The fake's drives are expected in the order root volume, then the mounted folder, then the path
// with no medium, matching indexes 0, 1 and 2 below.
void TestSelection::driveChange()
{
    Fixture first;
    Fixture volume({"on-volume.txt"});
    FakePlatform fake({{volume.path() + QLatin1Char('/'), QStringLiteral("volume")},
                       {QStringLiteral("/no/such/volume/"), QStringLiteral("no medium")}});
    Form1 form(fake.platform());
    form.Dir1->setPath(first.path());

    form.Drive1->setCurrentIndex(1); // a readable volume opens at its current directory: its root
    QCOMPARE(form.Dir1->Path(), volume.path());
    QCOMPARE(form.File1->entries(), QStringList{"on-volume.txt"});
    QCOMPARE(QDir::currentPath(), QDir(volume.path()).canonicalPath());

    form.Drive1->setCurrentIndex(2); // no medium: only the drive list changes, silently
    QCOMPARE(form.Dir1->Path(), volume.path());
    QCOMPARE(form.File1->entries(), QStringList{"on-volume.txt"});
    QVERIFY(fake.messages.shown.isEmpty());

    // Returning to index 0 restores the first fixture folder with its five files, not the root of
    // that volume.
    form.Drive1->setCurrentIndex(0); // the root volume kept its own current directory
    QCOMPARE(form.Dir1->Path(), first.path());
    QCOMPARE(form.File1->ListCount(), 5);
}

// The folder exists when the list is filled and is removed before it is opened, so setPath must
// fail on a path it has just listed.
void TestSelection::vanishedDirectoryKeepsLists()
{
    Fixture files;
    FakePlatform fake;
    Form1 form(fake.platform());
    const QString gone = files.path() + QStringLiteral("/gone");
    QDir().mkdir(gone);
    form.Dir1->setPath(files.path());
    const int directoryRows = form.Dir1->count();
    QDir().rmdir(gone);
    QVERIFY(!form.Dir1->setPath(gone));
    QCOMPARE(form.Dir1->Path(), files.path());
    // Both the directory rows and the five file entries stay as they were before the failed
    // change.
    QCOMPARE(form.Dir1->count(), directoryRows);
    QCOMPARE(form.File1->ListCount(), 5);
}

void TestSelection::hints()
{
    Fixture files;
    FakePlatform fake;
    Form1 form(fake.platform());
    form.Dir1->setPath(files.path());
    // With no current entry the hint ends with its arrow and two blanks and no name.
    form.File1_Click(); // no current entry
    QCOMPARE(form.Label2->text(), QStringLiteral("增加-?->  "));
    form.File1->setSelected(0, true);
    // With rows 0 and 2 selected the hint names c.txt, the one selected last, while both stay
    // selected.
    form.File1->setSelected(2, true); // the one clicked last
    form.File1_Click();
    QCOMPARE(form.Label2->text(), QStringLiteral("增加-?->  c.txt"));
    QCOMPARE(form.File1->selectedRows(), (QList<int>{0, 2}));

    // Adds a.txt and c.txt, so row 1 of the chosen list is the full path of c.txt, which the hint
    // then shows.
    form.Command4_Click();
    form.List1->setSelected(1, true);
    form.List1_Click();
    QCOMPARE(form.Label2->text(), "删除-?->  " + files.entry("c.txt"));
}

void TestSelection::addSelected_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QString>("message");
    // An empty file list gives the error message once per click, so twice here; a current row with
    // nothing selected adds nothing and says nothing.
    QTest::newRow("empty file list") << QStringList() << QList<int>() << -1 << QStringList() << "请选择一个文件";
    QTest::newRow("current but none selected") << QStringList{"a", "b"} << QList<int>() << 1 << QStringList() << "";
    QTest::newRow("one") << QStringList{"a", "b"} << QList<int>{1} << 1 << QStringList{"b"} << "";
    // Rows selected as 3, 0, 2 are added in list order: a, c, d.
    QTest::newRow("three in list order") << QStringList{"a", "b", "c", "d"} << QList<int>{3, 0, 2} << 2
                                         << QStringList{"a", "c", "d"} << "";
}

void TestSelection::addSelected()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, selected);
    QFETCH(int, current);
    QFETCH(QStringList, added);
    QFETCH(QString, message);
    Fixture files(names);
    FakePlatform fake;
    Form1 form(fake.platform());
    form.Dir1->setPath(files.path());
    for (int row : selected)
        form.File1->setSelected(row, true);
    if (current >= 0)
        form.File1->setListIndex(current);

    // Adding twice shows that this button does not refuse duplicates: each name appears twice,
    // unlike a double click.
    form.Command4_Click();
    form.Command4_Click(); // no duplicate test: the same files again
    QStringList expected;
    for (const QString &name : added)
        expected << files.entry(name);
    QCOMPARE(form.List1->entries(), expected + expected);
    const QStringList expectedMessages = message.isEmpty() ? QStringList() : QStringList{message, message};
    QCOMPARE(fake.messages.texts(), expectedMessages);
    if (!message.isEmpty())
        QCOMPARE(fake.messages.shown.first().title, QStringLiteral("错误"));
    // selectedRows() is compared in ascending order, so the selection given in any order is sorted
    // first.
    std::sort(selected.begin(), selected.end());
    QCOMPARE(form.File1->selectedRows(), selected); // the file list's selection is kept
    // After adding, the current row is expected to be the highest selected one: 3 for {3, 0, 2},
    // although 2 was made current.
    if (!selected.isEmpty())
        QCOMPARE(form.File1->ListIndex(), selected.last());
}

// A double click adds the selected file; doing so again for a file already chosen is refused with
// one message and leaves two entries.
void TestSelection::doubleClickAddsOnce()
{
    Fixture files;
    FakePlatform fake;
    Form1 form(fake.platform());
    form.Dir1->setPath(files.path());
    form.File1->setSelected(1, true);
    form.File1_DblClick();
    form.File1->setSelected(3, true);
    form.File1_DblClick();
    QCOMPARE(form.List1->entries(), (QStringList{files.entry("b.txt"), files.entry("d.txt")}));
    QVERIFY(fake.messages.shown.isEmpty());

    form.File1->setSelected(1, true);
    form.File1_DblClick();
    QCOMPARE(fake.messages.texts(), QStringList{"该文件已选"});
    QCOMPARE(form.List1->ListCount(), 2);
    // After the refusal both chosen entries are expected selected with row 1 current.
    QCOMPARE(form.List1->selectedRows(), (QList<int>{0, 1}));
    QCOMPARE(form.List1->ListIndex(), 1);
}

void TestSelection::removeSelected()
{
    FakePlatform fake;
    Form1 form(fake.platform());
    // Paths are added directly, so no folder is needed for the removing tests.
    form.List1->addItems({"/0", "/1", "/2", "/3", "/4"});
    form.Command5_Click(); // nothing selected: nothing removed
    QCOMPARE(form.List1->ListCount(), 5);
    for (int row : {0, 2, 3})
        form.List1->setSelected(row, true);
    // Removing rows 0, 2 and 3 leaves /1 and /4, and clears the selection.
    form.Command5_Click();
    QCOMPARE(form.List1->entries(), (QStringList{"/1", "/4"}));
    QVERIFY(form.List1->selectedRows().isEmpty());
}

void TestSelection::doubleClickRemovesCurrent()
{
    FakePlatform fake;
    Form1 form(fake.platform());
    // Called on an empty list first, to show that having no current row is not an error.
    form.List1_DblClick(); // no current entry: nothing happens
    form.List1->addItems({"/0", "/1", "/2"});
    form.List1->setSelected(1, true);
    form.List1_DblClick();
    QCOMPARE(form.List1->entries(), (QStringList{"/0", "/2"}));
}

void TestSelection::clear()
{
    FakePlatform fake;
    Form1 form(fake.platform());
    // Clearing an already empty list is tried first and must not fail.
    form.Command1_Click();
    form.List1->addItems({"/0", "/1"});
    form.Command1_Click();
    QCOMPARE(form.List1->ListCount(), 0);
}

// Names with a blank, quotes, a hash and Chinese characters must survive listing and adding
// unchanged.
void TestSelection::awkwardFileNames()
{
    const QStringList names = {"a b.txt", "it's.txt", "say \"hi\".txt", "x#1.txt", "总结.txt"};
    Fixture files(names);
    // A name whose bytes are not valid UTF-8 is listed and added with every byte kept.
    const RawNamedFile badName(QFile::encodeName(files.path()) + "/bad\xff.txt");
    QVERIFY(badName.created());
    FakePlatform fake;
    Form1 form(fake.platform());
    form.Dir1->setPath(files.path());
    // The count includes the raw-byte file, so it is listed even though its name cannot be decoded
    // as UTF-8.
    QCOMPARE(form.File1->ListCount(), names.size() + 1);
    form.File1->selectAll();
    form.File1->setListIndex(0);
    form.Command4_Click();
    QCOMPARE(form.List1->ListCount(), names.size() + 1);
    for (const QString &name : names)
        QVERIFY(form.List1->entries().contains(files.entry(name)));
    // The byte 0xFF of that name is expected as the code unit 0xDCFF in the stored path.
    QVERIFY(form.List1->entries().contains(files.entry("bad" + QString(QChar(0xDCFF)) + ".txt")));
}

void TestSelection::columnField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("caret"); // -1: not checked
    // The rows place the limits: 0.5 and 99.5 are refused, while 0.51, 1.5 and 2.5 pass.
    QTest::newRow("12") << "12" << "12" << 0 << -1;
    QTest::newRow("1.5") << "1.5" << "1.5" << 0 << -1;
    QTest::newRow("2.5") << "2.5" << "2.5" << 0 << -1;
    QTest::newRow("0.51") << "0.51" << "0.51" << 0 << -1;
    QTest::newRow("blanks around") << " 7 " << " 7 " << 0 << -1;
    QTest::newRow("0.5") << "0.5" << "2" << 1 << -1;
    QTest::newRow("99.5") << "99.5" << "2" << 1 << -1;
    QTest::newRow("100") << "100" << "2" << 1 << -1;
    QTest::newRow("-1") << "-1" << "2" << 1 << -1;
    QTest::newRow("beyond 16 bits") << "40000" << "2" << 1 << -1;
    // Trailing text is cut at the first character that does not fit: "12a" keeps "12" with the
    // caret at 2, "1a2" keeps "1", and "abc" leaves nothing.
    QTest::newRow("12a") << "12a" << "12" << 0 << 2;
    QTest::newRow("1a2") << "1a2" << "1" << 0 << 1;
    QTest::newRow("abc") << "abc" << "" << 0 << 0;
    // "100x" is cut to "100", which is out of range, so it becomes "2" with one message and the
    // caret at 1.
    QTest::newRow("100x") << "100x" << "2" << 1 << 1;
    QTest::newRow("empty") << "" << "" << 0 << -1;
}

void TestSelection::columnField()
{
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QFETCH(int, messages);
    QFETCH(int, caret);
    FakePlatform fake;
    Form1 form(fake.platform());
    QString textWhileOpen;
    // Records the field while the fake message box is open, so the test can check that the refused
    // text is replaced only after the box closes.
    fake.messages.whileOpen = [&] { textWhileOpen = form.Text1->text(); };
    form.Text1->setText(typed);
    QCOMPARE(form.Text1->text(), result);
    QCOMPARE(fake.messages.shown.size(), messages);
    if (messages) {
        QCOMPARE(fake.messages.shown.first().text, QStringLiteral("请输入1至99的整数"));
        QCOMPARE(fake.messages.shown.first().title, QStringLiteral("格式错误"));
        QCOMPARE(fake.messages.shown.first().style, MessageBoxes::Warning);
        QVERIFY(textWhileOpen != QStringLiteral("2")); // the refused text stays while the box is open
    }
    if (caret >= 0)
        QCOMPARE(form.Text1->cursorPosition(), caret);
}

void TestSelection::longPasteIsCorrectedAtOnce_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("messages");
    // Each pasted text is 100001 characters long, far over the 255-character field limit checked
    // below.
    QTest::newRow("number then letters") << "1" + QString(100000, QLatin1Char('a')) << "1" << 0;
    // A long run of digits is one number out of range: one message, and the field becomes "2".
    QTest::newRow("long number") << "5" + QString(100000, QLatin1Char('0')) << "2" << 1;
    QTest::newRow("letters only") << QString(100000, QLatin1Char('z')) << "" << 0;
}

// Each dropped character once ran the handler nested in the last; a paste this long overflowed
// the stack.
void TestSelection::longPasteIsCorrectedAtOnce()
{
    QFETCH(QString, pasted);
    QFETCH(QString, result);
    QFETCH(int, messages);
    FakePlatform fake;
    Form1 form(fake.platform());
    // Cleared first so the paste is the whole field and not joined to the field's starting text.
    form.Text1->clear();
    form.Text1->insert(pasted);
    QCOMPARE(form.Text1->text(), result);
    QCOMPARE(fake.messages.shown.size(), messages);
    QCOMPARE(form.Text1->maxLength(), 255);
}

// Double clicks at a point with no row must add or remove nothing, unlike a double click on a row.
void TestSelection::doubleClickOnBlankChangesNothing()
{
    Fixture empty{QStringList()};
    FakePlatform fake;
    Form1 form(fake.platform());
    form.Dir1->setPath(empty.path());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseDClick(form.File1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(form.List1->ListCount(), 0);

    form.List1->addItems({"/0", "/1"});
    form.List1->setSelected(0, true);
    // Five pixels above the bottom of the view, below both rows, while row 0 stays selected.
    const QPoint blank(20, form.List1->viewport()->height() - 5);
    QTest::mouseDClick(form.List1->viewport(), Qt::LeftButton, {}, blank);
    QCOMPARE(form.List1->entries(), (QStringList{"/0", "/1"}));
    // The centre of row 1 is taken from the view, so the click hits that row whatever the style's
    // row height.
    const QPoint second = form.List1->visualRect(form.List1->model()->index(1, 0)).center();
    QTest::mouseDClick(form.List1->viewport(), Qt::LeftButton, {}, second);
    QCOMPARE(form.List1->entries(), QStringList{"/0"});
}

// A folder whose name is not UTF-8 is listed, opened and holds the process's current directory,
// and the files inside are added by their exact bytes.
void TestSelection::foldersThatAreNotUtf8()
{
    // An empty fixture is used only for its temporary folder; the folder with the raw name is made
    // inside it by bytes.
    Fixture parent{QStringList()};
    const QByteArray folderBytes = QFile::encodeName(parent.path()) + "/dir\xff";
    QVERIFY(::mkdir(folderBytes.constData(), 0755) == 0);
    const int fd = ::open((folderBytes + "/inside.txt").constData(), O_CREAT | O_WRONLY, 0644);
    QVERIFY(fd >= 0);
    ::close(fd);
    // Removes the raw-named file and folder by their bytes at the end of the test, before the
    // fixture's own cleanup.
    const auto removeFolder = qScopeGuard([&] {
        ::unlink((folderBytes + "/inside.txt").constData());
        ::rmdir(folderBytes.constData());
    });
    const QString folder = parent.path() + "/dir" + QChar(0xDCFF);

    FakePlatform fake;
    Form1 form(fake.platform());
    form.Dir1->setPath(parent.path());
    QListWidgetItem *item = form.Dir1->item(form.Dir1->count() - 1);
    QCOMPARE(item->text().trimmed(), "dir" + QString(QChar(0xDCFF)));
    // Emitting itemActivated opens the folder as a double click or Enter on its row would.
    emit form.Dir1->itemActivated(item);
    QCOMPARE(form.Dir1->Path(), folder);
    QCOMPARE(form.File1->entries(), QStringList{"inside.txt"});
    form.File1->setSelected(0, true);
    form.Command4_Click();
    QCOMPARE(form.List1->entries(), QStringList{folder + "/inside.txt"});

    // Started from inside the folder, both lists show it.
    Form1 startedInside(fake.platform());
    QCOMPARE(startedInside.Dir1->Path(), folder);
    QCOMPARE(startedInside.File1->entries(), QStringList{"inside.txt"});
    // Leaves the folder before the scope guard removes it.
    QVERIFY(QDir::setCurrent(parent.path()));
}

// The same drop is made on the chosen-files list's viewport and on the window itself, and both
// must give the same result.
void TestSelection::dropAppendsFiles_data()
{
    QTest::addColumn<bool>("onList");
    QTest::newRow("on the selected-files list") << true;
    QTest::newRow("on the window") << false;
}

// Files, a folder (its visible files, by name, no subfolders), a duplicate, a remote address, a
// name that is not UTF-8 and a missing file, dropped as a file manager drops them.
void TestSelection::dropAppendsFiles()
{
    QFETCH(bool, onList);
    Fixture files({"a.txt", "c.txt", "sub/x.txt", "sub/B.txt", "sub/.hidden", "sub/deeper/y.txt"});
    const RawNamedFile badName(QFile::encodeName(files.path()) + "/bad\xff.txt");
    QVERIFY(badName.created());
    FakePlatform fake;
    Form1 form(fake.platform());
    form.List1->AddItem(files.entry("a.txt"));
    form.List1->setSelected(0, true);
    form.Text1->setText(QStringLiteral("3"));

    QMimeData data;
    // Seven addresses: a.txt (already chosen), c.txt, the folder "sub", a remote address, the
    // raw-byte file, a missing file and c.txt again.
    data.setUrls({QUrl::fromLocalFile(files.entry("a.txt")), QUrl::fromLocalFile(files.entry("c.txt")),
                  QUrl::fromLocalFile(files.entry("sub")), QUrl(QStringLiteral("https://example.org/x.txt")),
                  QUrl::fromEncoded("file://" + badName.bytes().toPercentEncoding("/")),
                  QUrl::fromLocalFile(files.entry("missing.txt")), QUrl::fromLocalFile(files.entry("c.txt"))});
    // The cast makes both branches of the conditional one pointer type.
    QWidget *target = onList ? form.List1->viewport() : static_cast<QWidget *>(&form);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());

    // From "sub" only B.txt and x.txt are taken, sorted by name; .hidden and deeper/y.txt are left
    // out.
    QCOMPARE(form.List1->entries(), (QStringList{files.entry("a.txt"), files.entry("c.txt"), files.entry("sub/B.txt"),
                                                 files.entry("sub/x.txt"), files.entry("bad" + QString(QChar(0xDCFF)) + ".txt")}));
    // Four added (c.txt, sub/B.txt, sub/x.txt, the raw-byte file); four skipped: two already
    // chosen (a.txt and the second c.txt), one remote, one missing.
    QCOMPARE(form.Label2->text(), QStringLiteral("增加-?->  4 个文件，跳过 4 个（已选定 2，非本地 1，无法读取 1）"));
    QCOMPARE(form.List1->selectedRows(), QList<int>{0}); // nothing else changes
    QCOMPARE(form.Text1->text(), QStringLiteral("3"));
    QVERIFY(fake.messages.shown.isEmpty());
    // A dropped file lands in the list, not as an address in a text field.
    QVERIFY(!form.Text1->acceptDrops() && !form.Text2->acceptDrops());
}

// Paths passed in directly are reported in the same hint format as a drop; the missing one counts
// as unreadable.
void TestSelection::openWithReportsWhatItSkipped()
{
    Fixture files;
    FakePlatform fake;
    Form1 form(fake.platform());
    form.appendPaths({files.entry("b.txt"), files.entry("nothing-here"), files.entry("a.txt")});
    QCOMPARE(form.List1->entries(), (QStringList{files.entry("b.txt"), files.entry("a.txt")}));
    QCOMPARE(form.Label2->text(), QStringLiteral("增加-?->  2 个文件，跳过 1 个（已选定 0，非本地 0，无法读取 1）"));
}

namespace {

// Sends a drag-enter and then a drop to the window without checking acceptance; the tests check
// the list instead.
void dropUrls(Form1 &form, const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
}

} // namespace

// More paths of one folder than are looked up one at a time, and a folder directly under "/"
// named as often: each file is added once, by its own name.
void TestSelection::dropOfManyPathsInOneFolder()
{
    QStringList names;
    // Zero-padded to two digits, so the 40 names sort in the order they were made.
    for (int i = 0; i < 40; ++i)
        names << QStringLiteral("file%1.txt").arg(i, 2, 10, QLatin1Char('0'));
    Fixture files(names);
    QList<QUrl> urls;
    QStringList entries;
    for (const QString &name : std::as_const(names)) {
        urls << QUrl::fromLocalFile(files.entry(name));
        entries << files.entry(name);
    }
    FakePlatform fake;
    // A separate form drops /etc once to learn what the folder contributes on this machine; both
    // forms share one fake platform.
    Form1 etcOnce(fake.platform());
    dropUrls(etcOnce, {QUrl::fromLocalFile(QStringLiteral("/etc"))});
    QVERIFY(etcOnce.List1->ListCount() > 0);
    // 32 more copies of /etc follow the 40 files, and each of its files must still be added only
    // once.
    for (int i = 0; i < 32; ++i)
        urls << QUrl::fromLocalFile(QStringLiteral("/etc"));

    Form1 form(fake.platform());
    dropUrls(form, urls);
    // The 40 files in drop order, then /etc's files once.
    QCOMPARE(form.List1->entries(), entries + etcOnce.List1->entries());
}

void TestSelection::dropOfWhatIsNoLocalFile_data()
{
    QTest::addColumn<QString>("url"); // %1: the fixture's folder, holding a.txt
    QTest::addColumn<QString>("hint");
    // The hint has no skipped part when nothing is skipped.
    const QString added = QStringLiteral("增加-?->  1 个文件");
    QTest::newRow("this machine by name") << "file://localhost%1/a.txt" << added;
    QTest::newRow("another machine") << "file://example.org%1/a.txt"
                                     << "增加-?->  0 个文件，跳过 1 个（已选定 0，非本地 1，无法读取 0）";
    // A percent-encoded NUL in the name or in the folder makes the path unreadable rather than
    // cutting it short to a.txt.
    QTest::newRow("NUL inside the name") << "file://%1/a.txt%00zzz"
                                         << "增加-?->  0 个文件，跳过 1 个（已选定 0，非本地 0，无法读取 1）";
    QTest::newRow("NUL inside the folder") << "file://%1%00zzz/a.txt"
                                           << "增加-?->  0 个文件，跳过 1 个（已选定 0，非本地 0，无法读取 1）";
}

// Only a file on this machine, named in full, is added: a name is not cut at a NUL byte.
void TestSelection::dropOfWhatIsNoLocalFile()
{
    QFETCH(QString, url);
    QFETCH(QString, hint);
    Fixture files({"a.txt"});
    FakePlatform fake;
    Form1 form(fake.platform());
    // Built from encoded bytes so that %00 stays in the address instead of being read as the start
    // of a %1-style argument.
    dropUrls(form, {QUrl::fromEncoded(url.arg(files.path()).toUtf8())});
    QCOMPARE(form.Label2->text(), hint);
}

QTEST_MAIN(TestSelection)
#include "tst_selection.moc"
