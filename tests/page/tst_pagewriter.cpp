/*
 * Tests ClassicPage, which turns a PageDocument into a GB18030-encoded HTML page and writes it to
 * disk. Each test builds content with contentWith, renders it with ClassicPage::render, and
 * compares the result against expected markup, either as exact bytes or as decoded text. The
 * helpers below encode and decode GB18030 and reduce the table rows to a short cell pattern. The
 * write tests run in a temporary directory: a successful write must replace the target file
 * completely, and a failed write must leave the directory untouched and report a reason.
 */
#include "identity/programidentity.h"
#include "page/pageencoding.h"
#include "page/classicpage.h"
#include "pagefiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>


namespace {

// Encodes expected text the way the page is expected to be encoded, so it can be compared byte for
// byte with render output.
QByteArray gb18030(const QString &text)
{
    PageEncoder encoder("GB18030");
    return encoder.encode(text);
}

// Turns rendered bytes back into a QString, so tests can search the page using Unicode literals.
QString decoded(const QByteArray &page)
{
    PageDecoder decoder("GB18030");
    return decoder.decode(page);
}

// The table's rows as cell patterns: "L" a link cell, "B" a blank cell, rows joined by "|".
QString rowPattern(const QByteArray &page)
{
    QStringList rows;
    // Element 0 is the page header before the first row, so the loop starts at 1. Each later piece
    // holds one row's lines, up to the next row or the end of the page.
    const QStringList rowTexts = decoded(page).split(QStringLiteral("  <tr> \r\n"));
    for (qsizetype i = 1; i < rowTexts.size(); ++i) {
        QString cells;
        for (const QString &line : rowTexts.at(i).split(QStringLiteral("\r\n"))) {
            // Each cell is identified by its content line: a link div adds "L", and the exact
            // blank line adds "B". Other lines such as "<td>" add nothing, so two links and a
            // blank become "LLB".
            if (line.startsWith(QLatin1String("      <div")))
                cells += QLatin1Char('L');
            else if (line == QLatin1String("      &nbsp;"))
                cells += QLatin1Char('B');
        }
        rows << cells;
    }
    // Five entries in two columns give "LL|LL|LB".
    return rows.join(QLatin1Char('|'));
}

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
    // Native separators make the expected hrefs match what render emits on this platform. A short
    // caption keeps only the name before its first dot, so "summer.2000.jpg" gives "summer".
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
    // With three columns and two entries, the single row ends in one blank cell, as the expected
    // lines show.
    PageDocument content = contentWith({readme, summer}, QStringLiteral("3"));
    content.style.shortCaptions = shortCaptions;

    // Every line ends in CR LF, including the last one, which is why one more "\r\n" is appended
    // after the join.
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
        "<p>email to ***VORN*** ----&gt;&gt; <a href='mailto:" + contactAddress + "'>" + contactAddress + "</a></p>",
        "</body>",
        "</html>",
    };
    QCOMPARE(ClassicPage::render(content, {}), gb18030(lines.join("\r\n") + "\r\n"));
}

void TestPageWriter::rowLayout_data()
{
    QTest::addColumn<int>("entryCount");
    QTest::addColumn<QString>("columnText");
    QTest::addColumn<QString>("rows");
    // The column text is read as a number: the fraction is dropped, so 2.5 gives 2 per row, and
    // three entries become "LL|LB". Surrounding spaces are ignored, values below 1 count as 1, and
    // the last row is padded with blanks to full width.
    QTest::newRow("5 entries in 2 columns") << 5 << "2" << "LL|LL|LB";
    QTest::newRow("exact multiple has no blank") << 4 << "2" << "LL|LL";
    QTest::newRow("2.5 gives 2 per row") << 3 << "2.5" << "LL|LB";
    QTest::newRow("blanks around the number") << 3 << " 3 " << "LLL";
    QTest::newRow("below 1 counts as 1") << 2 << "0.51" << "L|L";
    // A single entry still fills a whole row: one link followed by 98 blanks.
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
    QCOMPARE(rowPattern(ClassicPage::render(contentWith(entries, columnText), {})), rows);
}

void TestPageWriter::emptyListIsTwelveLines()
{
    // With no entries the column text is never read, so even a bad one gives a complete page.
    const QByteArray page = ClassicPage::render(contentWith({}, QStringLiteral("abc")), {});
    // Splitting on '\n' keeps each '\r' attached to its line. Twelve CRLF-ended lines therefore
    // give 13 pieces, and the last piece is empty.
    const QList<QByteArray> lines = page.split('\n');
    QCOMPARE(lines.size(), 13); // twelve lines and what follows the last line end
    // The opening table line is followed directly by its closing line, so an empty list produces
    // no rows.
    QCOMPARE(lines.at(6).left(7), QByteArray("<table "));
    QCOMPARE(lines.at(7), QByteArray("</table>\r"));
    QVERIFY(lines.last().isEmpty());
}

void TestPageWriter::replacesExistingFile()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("index.htm"));
    // The old file is far longer than the new page, so an exact match shows it was replaced whole
    // and not overwritten only at its start.
    writeFile(target, QByteArray(100000, 'x'));
    QString error;
    const PageDocument content = contentWith({QStringLiteral("/a/b.txt")}, QStringLiteral("2"));
    QVERIFY(ClassicPage::write(target, content, &error));
    QCOMPARE(readAll(target), ClassicPage::render(content, {}));
    // Hidden files are listed too, so any temporary or backup file left next to the target would
    // make this comparison fail.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"index.htm"});
}

void TestPageWriter::failureLeavesTargetAlone_data()
{
    QTest::addColumn<QString>("relativeTarget");
    QTest::addColumn<QString>("columnText");
    QTest::addColumn<QString>("reason");
    // Each row gives a substring that the error message must contain.
    QTest::newRow("missing directory")
        << "missing/index.htm" << "2" << "文件夹不存在";
    QTest::newRow("target is a directory")
        << "folder" << "2" << "同名的文件夹";
}

void TestPageWriter::failureLeavesTargetAlone()
{
    QFETCH(QString, relativeTarget);
    QFETCH(QString, columnText);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QByteArray oldPage("old page");
    writeFile(dir.filePath(QStringLiteral("old.htm")), oldPage);
    // The folder exists in both rows, so it is part of the "before" snapshot; for the second row
    // it is also the target.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);

    QString error;
    const QString target = dir.filePath(relativeTarget);
    const PageDocument content = contentWith({QStringLiteral("/a/b.txt")}, columnText);
    QVERIFY(!ClassicPage::write(target, content, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(readAll(dir.filePath(QStringLiteral("old.htm"))), oldPage);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
    // An identical listing shows that the failed write left no new entries behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
}

void TestPageWriter::specialCharacters_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("caption");
    // In hrefs, the name is percent-encoded as UTF-8, except that '&' becomes "&amp;" and '<' and
    // '>' stay as they are. Captions are HTML-escaped. For example, "50%.txt" gives the href
    // "50%25.txt" and the caption "50%".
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
    // A lone 0xDCFF code unit appears as the single byte %FF in the href, and as the replacement
    // character in the caption.
    QTest::newRow("byte that is not UTF-8")
        << "bad" + QString(QChar(0xDCFF)) + ".txt" << "bad%FF.txt" << "bad" + QString(QChar::ReplacementCharacter);
    // This row runs only where '/' is the separator; elsewhere a backslash would be read as a
    // directory break.
    if (QDir::separator() == QLatin1Char('/'))
        QTest::newRow("backslash in a name") << "a\\b.txt" << "a%5Cb.txt" << "a\\b";
}

void TestPageWriter::specialCharacters()
{
    QFETCH(QString, fileName);
    QFETCH(QString, href);
    QFETCH(QString, caption);
    // The directory part of the expected href appears unescaped, exactly as it is passed in.
    const QString directory = QDir::toNativeSeparators(QStringLiteral("/files/"));
    const QString page = decoded(
        ClassicPage::render(contentWith({directory + fileName}, QStringLiteral("1")), {}));
    const QString expected = "<a href='" + directory + href + "'> <font color='#0000C0' face='宋体' size='3'>"
                             + caption + "</font></a>";
    // If the check fails, the whole decoded page is printed.
    QVERIFY2(page.contains(expected), qPrintable(page));
}

void TestPageWriter::titleAndFaceText()
{
    PageDocument content = contentWith({}, QString());
    // The title text is inserted as raw markup, while the face attribute is escaped: the
    // apostrophe becomes "&#39;" and '&' becomes "&amp;".
    content.style.titleText = QStringLiteral("<i>R&D</i>");
    content.style.look.titleFace = QStringLiteral("Tom's & Co");
    const QString page = decoded(ClassicPage::render(content, {}));
    QVERIFY(page.contains(QStringLiteral("face='Tom&#39;s &amp; Co'><i>R&D</i></font></p>")));
}

void TestPageWriter::encodesAsGb18030()
{
    PageDocument content = contentWith({}, QString());
    // The default title's expected bytes are given in hex and checked against the raw output, so
    // no decoder is involved in this check.
    const QByteArray defaultTitle = QByteArray::fromHex("d2bbc0c0d6dac9bdd0a1");
    QVERIFY(ClassicPage::render(content, {}).contains(">" + defaultTitle + "</font>"));
    // Outside GB2312 and GBK: four-byte GB18030 sequences, no byte-order mark, no '?'.
    content.style.titleText = QStringLiteral("𠀀€");
    const QByteArray page = ClassicPage::render(content, {});
    QVERIFY(page.startsWith("<html>\r\n"));
    QVERIFY(decoded(page).contains(QStringLiteral(">𠀀€</font>")));
    QVERIFY(!page.contains("?</font>"));
}

// Runs the test class without a GUI application object.
QTEST_GUILESS_MAIN(TestPageWriter)
#include "tst_pagewriter.moc"
