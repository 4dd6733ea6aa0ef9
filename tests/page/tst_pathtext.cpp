#include "page/pathtext.h"

#include <QDir>
#include <QTest>

// Cases are written with "/" and turned into the platform's separators.
static QString native(const char *path)
{
    return QDir::toNativeSeparators(QString::fromUtf8(path));
}

class TestPathText : public QObject
{
    Q_OBJECT

private slots:
    void fpathEndsInOneSeparator_data();
    void fpathEndsInOneSeparator();
    void onlynameShortCaption_data();
    void onlynameShortCaption();
    void onlynameLongCaptionIsEntry();
};

void TestPathText::fpathEndsInOneSeparator_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("expected");
    QTest::newRow("root") << native("/") << native("/");
    QTest::newRow("subdirectory") << native("/home/docs") << native("/home/docs/");
    QTest::newRow("other volume root") << native("/media/usb/") << native("/media/usb/");
    QTest::newRow("keeps letter case") << native("/Home/Docs") << native("/Home/Docs/");
}

void TestPathText::fpathEndsInOneSeparator()
{
    QFETCH(QString, directory);
    QFETCH(QString, expected);
    QCOMPARE(fpath(directory), expected);
}

void TestPathText::onlynameShortCaption_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("caption");
    QTest::newRow("one extension") << native("/readme.txt") << "readme";
    QTest::newRow("several extensions") << native("/Photos/summer.2000.jpg") << "summer";
    QTest::newRow("tar.gz") << native("/a/archive.tar.gz") << "archive";
    QTest::newRow("no extension") << native("/a/noext") << "noext";
    QTest::newRow("b.c.d") << native("/a/b.c.d") << "b";
    QTest::newRow("dotted directory") << native("/my.docs/readme") << "readme";
    QTest::newRow("double dot keeps one") << native("/a/report..txt") << "report.";
    QTest::newRow("triple dot keeps none") << native("/a/report...txt") << "report";
    QTest::newRow("x.y..z") << native("/a/x.y..z") << "x";
    QTest::newRow("leading dot gives bare name") << native("/a/.profile") << ".profile";
    QTest::newRow("no separator") << "plain.txt" << "plain";
    QTest::newRow("no separator, leading dot") << ".hidden" << ".hidden";
    QTest::newRow("chinese") << native("/文件/报告.docx") << "报告";
}

void TestPathText::onlynameShortCaption()
{
    QFETCH(QString, entry);
    QFETCH(QString, caption);
    QCOMPARE(onlyname(entry, true), caption);
}

void TestPathText::onlynameLongCaptionIsEntry()
{
    const QString entry = native("/Photos/summer.2000.jpg");
    QCOMPARE(onlyname(entry, false), entry);
}

QTEST_GUILESS_MAIN(TestPathText)
#include "tst_pathtext.moc"
