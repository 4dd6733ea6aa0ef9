// Cards of the same caption told apart by the end of their folders.
#include "page/namesakes.h"

#include <QTest>

class TestNamesakes : public QObject
{
    Q_OBJECT

private slots:
    void fewestFoldersThatTellApart_data();
    void fewestFoldersThatTellApart();
    void onlyCollidingCaptionsGetHints();
    void namesakesFarApartInALongList();
};

// Paths and the folder ends expected for them, index for index; each end keeps its trailing
// separator.
void TestNamesakes::fewestFoldersThatTellApart_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("folders");
    QTest::newRow("sibling folders: the last one")
        << QStringList{"photos/2023/a.jpg", "photos/2024/a.jpg"} << QStringList{"2023/", "2024/"};
    QTest::newRow("last folders alike: as many as differ")
        << QStringList{"x/a/b.txt", "y/a/b.txt"} << QStringList{"x/a/", "y/a/"};
    // a/x/f and b/x/f share x/, so each needs two folders; c/y/f already differs from both at y/,
    // so one is enough.
    QTest::newRow("three: each as many as it needs")
        << QStringList{"a/x/f", "b/x/f", "c/y/f"} << QStringList{"a/x/", "b/x/", "y/"};
    // /b/f is the whole end of /srv/a/b/f, so it is shown whole, leading slash too, and the longer
    // path takes one folder more.
    QTest::newRow("one folder the end of the other: the shorter whole")
        << QStringList{"/srv/a/b/f", "/b/f"} << QStringList{"a/b/", "/b/"};
    QTest::newRow("at the root") << QStringList{"/f", "/home/f"} << QStringList{"/", "home/"};
    QTest::newRow("beside the page") << QStringList{"f", "sub/f"} << QStringList{"./", "sub/"};
    QTest::newRow("a drive's root") << QStringList{"C:/f", "D:/f"} << QStringList{"C:/", "D:/"};
    QTest::newRow("the same path twice: nothing tells them apart")
        << QStringList{"/a/f", "/a/f"} << QStringList{"", ""};
    // Copies of one path still get the folder that sets them off from the other path, a/ for both.
    QTest::newRow("the same path twice beside another")
        << QStringList{"/a/f", "/b/f", "/a/f"} << QStringList{"a/", "b/", "a/"};
    QTest::newRow("deep alike, differing at the top")
        << QStringList{"/one/p/q/r/f", "/two/p/q/r/f"} << QStringList{"one/p/q/r/", "two/p/q/r/"};
}

void TestNamesakes::fewestFoldersThatTellApart()
{
    QFETCH(QStringList, paths);
    QFETCH(QStringList, folders);
    QCOMPARE(Namesakes::distinguishingFolders(paths), folders);
}

// Captions are hashed; a caption of its own gets no hint, and the same caption apart in the list does.
void TestNamesakes::onlyCollidingCaptionsGetHints()
{
    const QStringList paths{"/p/2023/a.jpg", "/p/b.jpg", "/p/2023/c.jpg", "/p/2024/a.jpg", "/q/c.jpg"};
    // The caption is the text after the last slash; the folders come only from pathOf.
    const auto captionOf = [&](qsizetype i) { return paths.at(i).mid(paths.at(i).lastIndexOf(u'/') + 1); };
    const auto pathOf = [&](qsizetype i) { return paths.at(i); };
    const QHash<qsizetype, QString> hints = Namesakes::folderHints(paths.size(), captionOf, pathOf);
    // Index 1 is absent because b.jpg occurs once. /q/c.jpg and /p/2023/c.jpg already differ in
    // their last folder, so q/ and 2023/ are enough.
    const QHash<qsizetype, QString> expected{{0, "2023/"}, {3, "2024/"}, {2, "2023/"}, {4, "q/"}};
    QCOMPARE(hints, expected);
}

// A long list is sorted in parts on several cores: namesakes in different parts are found all the same.
void TestNamesakes::namesakesFarApartInALongList()
{
    constexpr int captions = 1000;
    constexpr int folders = 3;
    const auto captionOf = [](qsizetype i) { return QStringLiteral("f%1").arg(i % captions); };
    // Entry i has caption f(i mod 1000) in folder d(i / 1000): each caption occurs once in each of
    // three folders, 1000 indexes apart.
    const auto pathOf = [&](qsizetype i) { return QStringLiteral("/d%1/").arg(i / captions) + captionOf(i); };
    const QHash<qsizetype, QString> hints = Namesakes::folderHints(captions * folders, captionOf, pathOf);
    QCOMPARE(hints.size(), captions * folders);
    // 997 does not divide 1000, so the samples fall in all three folders with varying captions;
    // for example, i = 1994 is f994 in d1 and gets d1/.
    for (qsizetype i = 0; i < captions * folders; i += 997)
        QCOMPARE(hints.value(i), QStringLiteral("d%1/").arg(i / captions));
}

QTEST_GUILESS_MAIN(TestNamesakes)
#include "tst_namesakes.moc"
