/*
 * Checks two parts of PageDocument handling: how its column text becomes a count of cells per row,
 * and which folder pageFolderOf gives for a page file. Each test slot fetches one row from its
 * _data table, builds the input and compares one result.
 */
#include "system/localpaths.h"
#include "page/pagedocument.h"

#include <QTest>

// The document every way of making a page shares, and the folder its links lead from.
class TestPageDocument : public QObject
{
    Q_OBJECT

private slots:
    void columnTextDecidesCellsPerRow_data();
    void columnTextDecidesCellsPerRow();
    void pageLiesInItsFolder_data();
    void pageLiesInItsFolder();
};

void TestPageDocument::columnTextDecidesCellsPerRow_data()
{
    QTest::addColumn<QString>("columnText");
    QTest::addColumn<bool>("withEntries");
    QTest::addColumn<qsizetype>("cellsPerRow"); // 0: the text is refused
    QTest::newRow("whole number") << "3" << true << qsizetype(3);
    // Fractions are cut down, not rounded.
    QTest::newRow("2.5 gives 2") << "2.5" << true << qsizetype(2);
    // 0.51 cut down would be 0, so it is raised to 1.
    QTest::newRow("below 1 counts as 1") << "0.51" << true << qsizetype(1);
    QTest::newRow("empty") << "" << true << qsizetype(0);
    QTest::newRow("blank") << " " << true << qsizetype(0);
    QTest::newRow("letters") << "abc" << true << qsizetype(0);
    QTest::newRow("sign only") << "-" << true << qsizetype(0);
    QTest::newRow("two points") << "1.2.3" << true << qsizetype(0);
    // With no entries the text is not read at all, so letters still give one cell a row.
    QTest::newRow("never read without entries") << "abc" << false << qsizetype(1);
}

void TestPageDocument::columnTextDecidesCellsPerRow()
{
    QFETCH(QString, columnText);
    QFETCH(bool, withEntries);
    QFETCH(qsizetype, cellsPerRow);
    PageDocument document;
    document.columnText = columnText;
    if (withEntries)
        document.entries = QStringList{QStringLiteral("/a/b.txt")};
    // value_or(0) turns a refused text into the 0 of the table.
    QCOMPARE(document.cellsPerRow().value_or(0), cellsPerRow);
}

void TestPageDocument::pageLiesInItsFolder_data()
{
    QTest::addColumn<QString>("pageFile");
    QTest::addColumn<QString>("folder");
#ifdef Q_OS_WIN
    QTest::newRow("in a folder") << "C:\\site\\index.htm" << "C:\\site";
    // A drive's root keeps its backslash, because C: alone would name the folder current on that
    // drive.
    QTest::newRow("directly under a drive's root") << "C:\\index.htm" << "C:\\";
    QTest::newRow("named with slashes") << "D:/site/index.htm" << "D:\\site";
#else
    QTest::newRow("in a folder") << "/site/index.htm" << "/site";
    QTest::newRow("directly under /") << "/index.htm" << "/";
    // The folder name holds a lone surrogate and must come back with it unchanged.
    QTest::newRow("folder that is not UTF-8") << "/dir" + QString(QChar(0xDCFF)) + "/index.htm"
                                              << "/dir" + QString(QChar(0xDCFF));
#endif
}

void TestPageDocument::pageLiesInItsFolder()
{
    QFETCH(QString, pageFile);
    QFETCH(QString, folder);
    QCOMPARE(pageFolderOf(pageFile).real, folder);
}

QTEST_GUILESS_MAIN(TestPageDocument)
#include "tst_pagedocument.moc"
