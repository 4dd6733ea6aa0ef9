#include "thumbnails/filekinds.h"

#include <QBuffer>
#include <QMimeDatabase>
#include <QTest>

// FileKinds answers once for names of one shape; every answer must be the MIME database's own.
class TestFileKinds : public QObject
{
    Q_OBJECT

private slots:
    void namesOfOneShapeAreOfOneKind_data();
    void namesOfOneShapeAreOfOneKind();
    void contentIsReadWhereTheNameSaysNothing();
};

void TestFileKinds::namesOfOneShapeAreOfOneKind_data()
{
    // Each row's names are asked in turn of one FileKinds, and of one thread's recent kinds: a later
    // name is answered from what an earlier one taught them only when the database would say the
    // same of both.
    QTest::addColumn<QStringList>("names");
    QTest::newRow("numbered photos") << QStringList{"/p/IMG_0412.JPG", "/p/IMG_9999.JPG", "/q/img_1.jpg"};
    QTest::newRow("digits in the extension") << QStringList{"/a/song.mp3", "/a/song.mp4", "/a/song.mp2"};
    QTest::newRow("a split archive's numbered parts")
        << QStringList{"/a/backup.7z.001", "/a/backup.7z.002", "/a/backup.7z", "/a/backup.0z.001"};
    QTest::newRow("three digits and .vdr, and other counts")
        << QStringList{"/v/123.vdr", "/v/456.vdr", "/v/12.vdr", "/v/1234.vdr", "/v/abc.vdr"};
    QTest::newRow("manual pages by section") << QStringList{"/m/ls.1", "/m/ls.9", "/m/ls.0", "/m/ls.1x"};
    QTest::newRow("shared libraries by version") << QStringList{"/l/libz.so.1", "/l/libz.so.1.3", "/l/libz.so"};
    QTest::newRow("names the database knows whole")
        << QStringList{"/s/README", "/s/README 2", "/s/readme.md", "/s/Makefile", "/s/Makefile.am", "/s/core",
                       "/s/core1", "/s/CMakeLists.txt"};
    QTest::newRow("no extension, hidden, odd ends")
        << QStringList{"/h/notes", "/h/.profile", "/h/.1", "/h/file~", "/h/file2~", "/h/x.tar.gz", "/h/7.tar.gz"};
    QTest::newRow("case kept apart where the database does") << QStringList{"/c/prog.C", "/c/prog.c", "/c/a.Z", "/c/a.z"};
    QStringList manyShapes; // more than a thread keeps, then the first of them again
    for (const char *extension : {"txt", "mp3", "png", "pdf", "zip", "odt", "csv", "json", "html", "c", "h", "cpp",
                                  "py", "sh", "svg", "ogg", "webp", "tar", "txt", "gz", "mp3"})
        manyShapes << QStringLiteral("/k/name 1.%1").arg(QLatin1String(extension));
    QTest::newRow("more shapes than a thread keeps") << manyShapes;
}

void TestFileKinds::namesOfOneShapeAreOfOneKind()
{
    QFETCH(QStringList, names);
    const FileKinds kinds;
    FileKinds::Recent recent(kinds);
    const QMimeDatabase mimes;
    for (const QString &name : names) {
        const QMimeType expected = mimes.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
        for (const FileKinds::Kind &kind : {kinds.ofName(name), recent.ofName(name)}) {
            QVERIFY2(kind.text == expected.comment(), qPrintable(name + QLatin1String(": ") + expected.name()));
            QCOMPARE(kind.unknown, expected.isDefault());
        }
    }
}

void TestFileKinds::contentIsReadWhereTheNameSaysNothing()
{
    const FileKinds kinds;
    QVERIFY(kinds.ofName(QStringLiteral("/d/scan")).unknown);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += QByteArray(64, '\0');
    QBuffer file(&png);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const FileKinds::Kind kind = kinds.ofContent(&file);
    QCOMPARE(kind.broad, EntryDetails::Kind::Image);
    QVERIFY(kind.decodable && !kind.unknown);
    QCOMPARE(file.pos(), 0); // the thumbnail is decoded from the start
}

QTEST_GUILESS_MAIN(TestFileKinds)
#include "tst_filekinds.moc"
