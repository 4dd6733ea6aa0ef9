/*
 * Tests for buildPageContent, which turns PageSettings, the entry list and the page's file path
 * into an optional PageContent. Any input it refuses yields no value. The first case checks how
 * the column text becomes cellsPerRow and when it is refused at all. The second checks that
 * relative links take the folder of the page file as their base, per platform.
 */
#include "files/pagebuilder.h"
#include "identity/programidentity.h"

#include <QTest>

// The one place where the window and the command line turn their settings into a page's content.
class TestPageBuilder : public QObject
{
    Q_OBJECT

private slots:
    // Rows cover a whole number, decimals that are cut down, texts with no number, and a text that
    // is never read because there are no entries.
    void columnTextDecidesCellsPerRow_data();
    void columnTextDecidesCellsPerRow();
    void relativeLinksLeadFromThePagesFolder_data();
    void relativeLinksLeadFromThePagesFolder();
};

void TestPageBuilder::columnTextDecidesCellsPerRow_data()
{
    QTest::addColumn<QString>("columnText");
    QTest::addColumn<bool>("withEntries");
    QTest::addColumn<qsizetype>("cellsPerRow"); // 0: no content, the text is refused
    QTest::newRow("whole number") << "3" << true << qsizetype(3);
    // Decimals are cut toward zero: 2.5 gives 2 cells per row. A value from 0.51 up to 1 still
    // gives 1.
    QTest::newRow("2.5 gives 2") << "2.5" << true << qsizetype(2);
    QTest::newRow("below 1 counts as 1") << "0.51" << true << qsizetype(1);
    QTest::newRow("empty") << "" << true << qsizetype(0);
    QTest::newRow("blank") << " " << true << qsizetype(0);
    QTest::newRow("letters") << "abc" << true << qsizetype(0);
    QTest::newRow("sign only") << "-" << true << qsizetype(0);
    QTest::newRow("two points") << "1.2.3" << true << qsizetype(0);
    // With no entries, the invalid text is never parsed and content is still built with one cell
    // per row.
    QTest::newRow("never read without entries") << "abc" << false << qsizetype(1);
}

void TestPageBuilder::columnTextDecidesCellsPerRow()
{
    QFETCH(QString, columnText);
    QFETCH(bool, withEntries);
    QFETCH(qsizetype, cellsPerRow);
    PageSettings settings;
    settings.columnText = columnText;
    const QStringList entries = withEntries ? QStringList{QStringLiteral("/a/b.txt")} : QStringList();
    const std::optional<PageContent> content = buildPageContent(settings, entries, QStringLiteral("/p/index.htm"));
    QCOMPARE(content.has_value(), cellsPerRow > 0);
    if (content) {
        QCOMPARE(content->cellsPerRow, cellsPerRow);
        QCOMPARE(content->entries, entries);
        QCOMPARE(content->contactAddress, contactAddress);
        // With the default settings the link base stays empty; only relative links fill it, as the
        // next case shows.
        QVERIFY(content->linkBase.isEmpty());
    }
}

void TestPageBuilder::relativeLinksLeadFromThePagesFolder_data()
{
    QTest::addColumn<QString>("pageFile");
    QTest::addColumn<QString>("linkBase");
#ifdef Q_OS_WIN
    QTest::newRow("in a folder") << "C:\\site\\index.htm" << "C:\\site";
    // A page at a drive's root keeps the trailing backslash, so the base is never just the drive
    // letter.
    QTest::newRow("directly under a drive's root") << "C:\\index.htm" << "C:\\";
    QTest::newRow("named with slashes") << "D:/site/index.htm" << "D:\\site";
#else
    QTest::newRow("in a folder") << "/site/index.htm" << "/site";
    QTest::newRow("directly under /") << "/index.htm" << "/";
    // A folder name holding a character that is not valid UTF-8 must come back unchanged in the
    // base.
    QTest::newRow("folder that is not UTF-8") << "/dir" + QString(QChar(0xDCFF)) + "/index.htm"
                                              << "/dir" + QString(QChar(0xDCFF));
#endif
}

void TestPageBuilder::relativeLinksLeadFromThePagesFolder()
{
    QFETCH(QString, pageFile);
    QFETCH(QString, linkBase);
    PageSettings settings;
    settings.links = LinkStyle::Relative;
    QCOMPARE(buildPageContent(settings, {QStringLiteral("/a/b.txt")}, pageFile)->linkBase, linkBase);
}

// No widgets are used, so the test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestPageBuilder)
#include "tst_pagebuilder.moc"
