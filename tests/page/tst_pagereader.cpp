/*
 * Tests reading pages back. A page that ClassicPage or ModernPage writes must read into the same
 * document and, rendered again, give the same bytes. Pages that are damaged, cut short or altered
 * must be refused with a reason naming the page line, setting or entry at fault. The helpers build
 * documents from paths of this system, render them for a fixed page folder, and wrap hand-made
 * settings in a modern page. The file tests write into a QTemporaryDir and compare readPageFile or
 * readOpenedPageFile with readPage on the same bytes.
 */
#include "identity/programidentity.h"
#include "page/columnnumber.h"
#include "page/htmlescape.h"
#include "system/localpaths.h"
#include "page/pageencoding.h"
#include "page/pathtext.h"
#include "page/pagereader.h"
#include "page/classicpage.h"
#include "page/modernpage.h"
#include "page/modernsettingssplit.h"
#include "page/pagereadertexts.h"
#include "page/styleconversions.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// Lets QTest data columns hold these two types.
Q_DECLARE_METATYPE(PageDocument)
Q_DECLARE_METATYPE(PageFormat)

namespace {

// A path of this system, given as Linux names it: on Windows the same folders on drive C:.
QString systemPath(const QString &path)
{
#ifdef Q_OS_WIN
    // A rooted path gains C: and every path gets backslashes, so /srv/pages becomes C:\srv\pages;
    // a path with its own drive or share only has its separators changed.
    return QDir::toNativeSeparators(path.startsWith(QLatin1Char('/')) ? QStringLiteral("C:") + path : path);
#else
    return path;
#endif
}

// The start of a full entry's address in a modern page's settings: "/", or "C:/" on Windows.
#ifdef Q_OS_WIN
const QByteArray encodedRoot = "C%3A%2F";
#else
// This is percent encoding: %2F is the slash and %3A the colon.
const QByteArray encodedRoot = "%2F";
#endif

// Where the pages of the round trips are read: a folder name only, never touched.
const QString pageFolder = systemPath(QStringLiteral("/srv/pages"));

// A document of these entries, each a path of this system.
PageDocument contentWith(const QStringList &entries, const QString &columnText = QStringLiteral("3"))
{
    PageDocument content;
    for (const QString &entry : entries)
        content.entries << systemPath(entry);
    // Text that parseColumnNumber refuses is replaced by 1, so the writer always gets a count; a
    // row asking for "abc" therefore writes 1.
    content.columnText = parseColumnNumber(columnText) ? columnText : QStringLiteral("1");
    return content;
}

// Two fixed entries with the default style, which change then edits.
PageDocument styled(const std::function<void(PageStyle &)> &change)
{
    PageDocument content = contentWith({QStringLiteral("/home/user/readme.txt"),
                                       QStringLiteral("/home/user/Photos/summer.2000.jpg")});
    change(content.style);
    return content;
}

// Gives bytes as the classic page encodes them, so that text can be spliced into a rendered page.
QByteArray gb18030(const QString &text)
{
    PageEncoder encoder("GB18030");
    return encoder.encode(text);
}

// The page as written into folder.
QByteArray rendered(const PageDocument &content, const QString &folder = pageFolder)
{
    return ClassicPage::render(content, folder);
}

QString keptByte(uchar byte)
{
    // Byte b becomes the lone surrogate U+DC00 + b, so 0xFF gives U+DCFF; readsModernSettings
    // shows %FF in an entry read back in this form.
    return QString(QChar(char16_t(0xDC00 + byte)));
}

// A page of the later format around its settings, which come last but for the script, as the
// settings block is all that is read. Every "<" of the settings is escaped, so that no text ends
// the block.
QByteArray modernPage(QByteArray settings)
{
    settings.replace("<", "\\u003c");
    return "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>x</title>\n</head>\n"
           "<body>\n<main>cards</main>\n<script type=\"application/json\" id=\"listweave-settings\">"
           + settings + "</script>\n<script>\nrun();\n</script>\n</body>\n</html>\n";
}

QJsonObject modernSettings()
{
    // A complete, valid object: the title holds </script> and a character above U+FFFF, the
    // colours mix letter cases, one size is a fraction, and the decoded paths of the entries are
    // listed in readsModernSettings.
    return QJsonObject{
        {"format", "listweave-modern"},
        {"version", 1},
        {"title", QStringLiteral("夏天 </script> 𠀀")},
        {"columns", 4},
        {"pageBackground", "#FFC080"},
        {"titleColour", "#0000FF"},
        {"tableBackground", "#123456"},
        {"borderColour", "#00ff00"},
        {"cellColour", "#0000C0"},
        {"titleFont", QJsonObject{{"face", "Tom's & Co"}, {"size", 20.5}}},
        {"cellFont", QJsonObject{{"face", QStringLiteral("宋体")}, {"size", 11}}},
        {"shortCaptions", false},
        {"links", "auto"},
        {"entries", QJsonArray{"%2Fhome%2F%E6%80%BB%20%E7%BB%93.txt", "%2Fdata%2Fbad%FF.bin", "%2Fa%2Fb~c_d-e.f"}},
    };
}

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The settings block of a modern page as its writer writes it, the entries last, one a line: three
// entries, and count more after them.
QByteArray writtenSettings(int count = 0)
{
    QStringList entries = {QStringLiteral("/home/user/总 结.txt"), QStringLiteral("/data/a~b_c-d.e"),
                           pageFolder + QStringLiteral("/in here.txt")};
    for (int i = 0; i < count; ++i)
        entries.append(QStringLiteral("/data/文件 %1").arg(i));
    PageDocument document = contentWith(entries);
    document.format = PageFormat::Modern;
    document.style.titleText = QStringLiteral("T");
    // The writer's own output gives the layout that ModernSettingsSplit reads straight; the split
    // rows change that layout one detail at a time.
    const QByteArray page = ModernPage::render(document, {}, pageFolder);
    const QByteArray start = R"(<script type="application/json" id="listweave-settings">)";
    // at is the first byte after the opening tag, and the slice stops before the next </script>.
    const qsizetype at = page.indexOf(start) + start.size();
    return page.sliced(at, page.indexOf("</script>", at) - at);
}

// The page with filler in its cards up to offset, where what is put there begins: a page read in
// pieces finds its marks wherever the pieces part.
QByteArray withMarkAt(QByteArray page, qsizetype offset, const QByteArray &put = {})
{
    const qsizetype settingsAt = page.indexOf("<script type=\"application/json\"");
    // The filler goes just before the settings tag, so the tag, or put followed by the tag, begins
    // at byte offset; offset must not be below the tag's first place in the page.
    return page.insert(settingsAt, QByteArray(offset - settingsAt, 'x') + put);
}

bool writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    // True only if the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestPageReader : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void restoresStyleAndEntries();
    void pageWithoutEntriesKeepsCallersCells();
    void otherLinkForms_data();
    void otherLinkForms();
    void acceptsHarmlessChanges_data();
    void acceptsHarmlessChanges();
    void refusesDamagedPages_data();
    void refusesDamagedPages();
    void fileReasonsNameTheFile_data();
    void fileReasonsNameTheFile();
    void fileLinksResolveAgainstItsFolder();
    void movedFolderKeepsFullCaptions();
    void refusesRowsPastTheColumnField();
    void readsModernSettings();
    void refusesBadModernSettings_data();
    void refusesBadModernSettings();
    void refusesUnreadableModernBlock();
    void modernSettingsReadAsParsedWhole_data();
    void modernSettingsReadAsParsedWhole();
    void modernPageFileReadsAsItsBytes_data();
    void modernPageFileReadsAsItsBytes();
    void modernEntriesResolveAgainstItsFolder_data();
    void modernEntriesResolveAgainstItsFolder();
    void linksLongerThanAnyPathAreRefused_data();
    void linksLongerThanAnyPathAreRefused();
    void pageCutShortWhileReadIsRefused_data();
    void pageCutShortWhileReadIsRefused();
    void footerAddressIsTheProgramsOwn();
    void refusesDamagedModernPages_data();
    void refusesDamagedModernPages();
};

// Each row: a page the writer makes, and the entries it must give back when read in pageFolder.
void TestPageReader::roundTrip_data()
{
    QTest::addColumn<PageDocument>("content");

    const QStringList plain = {QStringLiteral("/home/user/readme.txt"),
                               QStringLiteral("/home/user/Photos/summer.2000.jpg")};
    PageDocument fullCaptions = contentWith(plain);
    // contentWith keeps the default of short captions; this copy turns them off.
    fullCaptions.style.shortCaptions = false;
    QTest::newRow("design defaults, short captions") << contentWith(plain);
    QTest::newRow("full captions") << fullCaptions;

    // Colours run from 0 to 0x00FFFFFF, and both ends are present here.
    QTest::newRow("every colour changed") << styled([](PageStyle &s) {
        s.look.pageBackground = 0x00010203;
        s.look.titleColour = 0x00A0B0C0;
        s.look.tableBackground = 0x00FFFFFF;
        s.look.borderColour = 0;
        s.look.cellColour = 0x000F1E2D;
    });
    // Faces holding text that is already escaped must not be unescaped on reading: &amp; stays
    // five characters.
    QTest::newRow("faces with apostrophe and ampersand") << styled([](PageStyle &s) {
        s.look.titleFace = QStringLiteral("Tom's & Co &amp;");
        s.look.cellFace = QStringLiteral("'&#39;'");
    });
    QTest::newRow("empty faces and title") << styled([](PageStyle &s) {
        s.look.titleFace.clear();
        s.look.cellFace.clear();
        s.titleText.clear();
    });
    QTest::newRow("title with markup") << styled([](PageStyle &s) { s.titleText = QStringLiteral("<i>R&D</i> &amp; 'x'"); });
    QTest::newRow("title above U+FFFF and euro") << styled([](PageStyle &s) { s.titleText = QStringLiteral("𠀀€💩"); });
    // CR LF, LF and a lone CR in one title: the title spans page lines, and each break must come
    // back as it was.
    QTest::newRow("title with line breaks") << styled([](PageStyle &s) { s.titleText = QStringLiteral("one\r\ntwo\nthree\r"); });
    QTest::newRow("title that closes its own paragraph") << styled([](PageStyle &s) {
        // A title holding the very tags of the page around it; the page must still read and render
        // to the same bytes.
        s.titleText = QStringLiteral("a</font></p>\r\n<table width='85%' border='1'>b");
    });
    // A classic page keeps an HTML size rather than points, so sizes between its steps come back
    // changed; the round trip compares the rendered bytes, which stay the same.
    const float sizes[] = {5.0f, 11.0f, 13.5f, 17.0f, 20.0f, 25.0f, 50.0f, 100.0f};
    for (const float size : sizes) {
        QTest::addRow("title and cell at %g points", size) << styled([size](PageStyle &s) {
            s.look.titleSize = size;
            s.look.cellSize = size;
        });
    }

    const auto numbered = [](int count) {
        QStringList entries;
        for (int i = 0; i < count; ++i)
            entries << QStringLiteral("/d/file%1.txt").arg(i);
        return entries;
    };
    // Five links in rows of two leave one blank cell at the end of the last row; four fill two
    // rows exactly.
    QTest::newRow("5 entries in 2 columns") << contentWith(numbered(5), "2");
    QTest::newRow("exact multiple has no blank") << contentWith(numbered(4), "2");
    QTest::newRow("2.5 gives 2 per row") << contentWith(numbered(3), "2.5");
    // parseColumnNumber accepts the blanks, so " 3 " is kept as written.
    QTest::newRow("blanks around the number") << contentWith(numbered(3), " 3 ");
    QTest::newRow("below 1 counts as 1") << contentWith(numbered(2), "0.51");
    QTest::newRow("1 entry in 99 columns") << contentWith(numbered(1), "99");
    // contentWith replaces "abc" with 1, so this is a page with no entries at all.
    QTest::newRow("no entries, column text not a number") << contentWith({}, "abc");

    // Each name is written twice, under /files/ and /files/sub dir/, in one column, once with
    // short and once with full captions.
    const QList<std::pair<const char *, QString>> hostileNames = {
        {"plain", "plain.txt"},
        {"space and Chinese", "总 结.txt"},
        {"trailing spaces", "trail.txt  "},
        {"leading space", " lead.txt"},
        {"private use", "\uE5E5.txt"},
        {"above U+FFFF", "poo💩.txt"},
        {"U+FEFF", "\uFEFFbom.txt"},
        {"apostrophe", "it's.txt"},
        {"ampersand", "R&D.txt"},
        {"escaped ampersand as a name", "a&amp;b.txt"},
        {"hash", "a#1.txt"},
        {"question mark", "why?.txt"},
        {"percent", "50%.txt"},
        {"percent escape as a name", "%41%.txt"},
        {"markup", "<b>x>.txt"},
        {"tab", "a\tb.txt"},
        {"line breaks", "line\nbreak\r.txt"},
        {"delete character", "del\x7F.txt"},
        {"two dots", "report..txt"},
        {"three dots", "report...txt"},
        {"leading dot", ".profile"},
        {"no extension", "noextension"},
#ifndef Q_OS_WIN // a backslash separates Windows folders; names are UTF-16 there
        {"backslash", "a\\b.txt"},
        {"byte that is not UTF-8", "bad" + keptByte(0xFF) + ".txt"},
        {"only bytes that are not UTF-8", keptByte(0x80) + keptByte(0xC3) + keptByte(0xE6) + keptByte(0x80)},
#endif
    };
    for (const auto &[label, name] : hostileNames) {
        for (const bool shortCaptions : {true, false}) {
            PageDocument content = contentWith({"/files/" + name, "/files/sub dir/" + name}, "1");
            content.style.shortCaptions = shortCaptions;
            QTest::addRow("%s, %s captions", label, shortCaptions ? "short" : "full") << content;
        }
    }
#ifndef Q_OS_WIN
    // A folder whose name is the single byte 0xFE, which never occurs in UTF-8.
    PageDocument badFolder = contentWith({"/data/" + keptByte(0xFE) + "/x.txt", "/data/" + keptByte(0xFE) + "/y"}, "2");
    QTest::newRow("folder name that is not UTF-8") << badFolder;

    // Entries in the page's folder, below it and outside it, plus names that look like a drive
    // (C:), start with a colon or begin with two dots, all written with relative links.
    PageDocument relative = contentWith({pageFolder + "/a.txt", pageFolder + "/sub/b c.txt", "/srv/x.txt",
                                        "/home/user/照片/" + keptByte(0xFF) + "#1.jpg", pageFolder + "/C:/readme.txt",
                                        pageFolder + "/:x/y.txt", pageFolder + "/..x"},
                                       "4");
#else
    QTest::newRow("drives and a share") << contentWith({"C:\\data\\a.txt", "D:\\Photos\\夏天.jpg", "Z:\\b.txt",
                                                        "\\\\server\\share\\x"});
    // Other drives and shares have no path from the page's folder, and keep their full links.
    PageDocument relative = contentWith({pageFolder + "/a.txt", pageFolder + "/sub/b c.txt", "/srv/x.txt",
                                        pageFolder + "/..x", "D:\\data\\a.txt", "Z:\\b.txt", "\\\\server\\share\\x"},
                                       "4");
#endif
    relative.links = LinkStyle::Relative;
    QTest::newRow("links relative to the page's folder") << relative;
    // newRow has already taken a copy, so this change affects only the next row.
    relative.style.shortCaptions = false;
    QTest::newRow("relative links, full captions") << relative;
}

// Reading a page and writing what was read gives the page byte for byte, and the entries it was
// made from.
void TestPageReader::roundTrip()
{
    QFETCH(PageDocument, content);
    const QByteArray page = rendered(content);
    QString whyNot;
    // An empty optional means refusal, with the reason in whyNot.
    const std::optional<PageDocument> reopened = readPage(page, pageFolder, &whyNot);
    QVERIFY2(reopened, qPrintable(whyNot));
    QCOMPARE(reopened->entries, content.entries);
    QCOMPARE(reopened->links, content.links);
    // The same bytes again: every value the page holds is recovered, or recovered in the form it
    // was written.
    QCOMPARE(rendered(*reopened), page);
}

void TestPageReader::restoresStyleAndEntries()
{
    PageDocument content = contentWith({"/a/one.txt", "/a/two.txt", "/a/three.txt"}, "2");
    PageStyle &style = content.style;
    style.look.pageBackground = 0x00112233;
    style.look.titleColour = 0x000000FF;
    style.look.tableBackground = 0x00FF0000;
    style.look.borderColour = 0x0000FF00;
    style.look.cellColour = 0x00ABCDEF;
    style.look.titleFace = QStringLiteral("Tom's");
    // 10 and 40 points lie between HTML size steps; they are written as sizes 2 and 7 and read
    // back as the point sizes of those steps.
    style.look.titleSize = 10.0f;
    style.titleText = QStringLiteral("<b>夏天</b>");
    style.look.cellFace = QStringLiteral("黑体");
    style.look.cellSize = 40.0f;
    style.shortCaptions = false;
    QString whyNot;
    const std::optional<PageDocument> page = readPage(rendered(content), pageFolder, &whyNot);
    QVERIFY2(page, qPrintable(whyNot));
    QCOMPARE(page->format, PageFormat::Classic);
    QCOMPARE(page->style.look.pageBackground, style.look.pageBackground);
    QCOMPARE(page->style.look.titleColour, style.look.titleColour);
    QCOMPARE(page->style.look.tableBackground, style.look.tableBackground);
    QCOMPARE(page->style.look.borderColour, style.look.borderColour);
    QCOMPARE(page->style.look.cellColour, style.look.cellColour);
    QCOMPARE(page->style.look.titleFace, style.look.titleFace);
    QCOMPARE(page->style.titleText, style.titleText);
    QCOMPARE(page->style.look.cellFace, style.look.cellFace);
    QCOMPARE(csize(page->style.look.titleSize), 2);
    QCOMPARE(csize(page->style.look.cellSize), 7);
    // The read size is what pointSizeForHtmlSize gives for 2 with the design's title size, not the
    // 10 points that were set.
    QCOMPARE(page->style.look.titleSize, pointSizeForHtmlSize(2, PageLook().titleSize));
    QCOMPARE(page->style.look.cellSize, pointSizeForHtmlSize(7, PageLook().cellSize));
    QCOMPARE(page->style.shortCaptions, false);
    QCOMPARE(page->columnText, QStringLiteral("2"));
    QCOMPARE(page->entries, content.entries);

    // The design's start sizes come back exactly.
    const std::optional<PageDocument> defaults = readPage(rendered(contentWith({"/a"})), pageFolder, &whyNot);
    QVERIFY2(defaults, qPrintable(whyNot));
    QCOMPARE(defaults->style.look.titleSize, PageLook().titleSize);
    QCOMPARE(defaults->style.look.cellSize, PageLook().cellSize);
}

void TestPageReader::pageWithoutEntriesKeepsCallersCells()
{
    PageDocument content = contentWith({}, "7");
    content.style.look.cellColour = 0x00123456;
    content.style.look.cellFace = QStringLiteral("黑体");
    content.style.titleText = QStringLiteral("空");
    QString whyNot;
    const std::optional<PageDocument> page = readPage(rendered(content), pageFolder, &whyNot);
    QVERIFY2(page, qPrintable(whyNot));
    QVERIFY(page->entries.isEmpty());
    // A page with no cells holds no cell look or column count, so cellSettingsKnown is false and
    // those settings stay at their defaults.
    QVERIFY(!page->cellSettingsKnown);
    QCOMPARE(page->columnText, defaultColumnText);
    QCOMPARE(page->style.look.cellColour, PageLook().cellColour);
    QCOMPARE(page->style.look.cellFace, PageLook().cellFace);
    // The title does not depend on the cells and is read as usual.
    QCOMPARE(page->style.titleText, content.style.titleText);
}

// Links in forms that the writer of today does not give: characters as they are in the page's
// encoding (earlier versions, which percent-encoded only the characters that broke a link), and
// "./" before a relative link whose first segment holds ':', so that no browser takes the segment
// for a scheme.
void TestPageReader::otherLinkForms_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("relative");
    QTest::addColumn<QString>("href");
    QTest::newRow("Chinese and spaces as they are") << "/files/总 结.txt" << false << "/files/总 结.txt";
    QTest::newRow("above U+FFFF as it is") << "/files/poo💩.txt" << false << "/files/poo💩.txt";
    QTest::newRow("U+FEFF as it is") << "/files/\uFEFFx.txt" << false << "/files/\uFEFFx.txt";
    QTest::newRow("apostrophe, hash, ampersand, percent")
        << "/files/it's #1 & 50%.txt" << false << "/files/it%27s %231 &amp; 50%25.txt";
    // A control character is percent-encoded: a tab is %09.
    QTest::newRow("control character") << "/files/a\tb.txt" << false << "/files/a%09b.txt";
    QTest::newRow("kept byte among raw characters") << "/files/照片" + keptByte(0xFF) + ".jpg" << false
                                                    << "/files/照片%FF.jpg";
#ifndef Q_OS_WIN
    // The ./ keeps C: from looking like a scheme; the reader drops it and still resolves the link
    // from the page's folder.
    QTest::newRow("./ before a segment with ':'") << pageFolder + "/C:/readme.txt" << true << "./C:/readme.txt";
#else
    // Windows names one file in either letter case of its drive, with "/" or "\\", and a name on a
    // drive alone ("C:b.txt") lies in the folder current there: the page's, on the page's drive.
    QTest::newRow("drive letter in small case") << "C:\\data\\a.txt" << false << "c:\\data\\a.txt";
    QTest::newRow("slashes") << "C:\\data\\a.txt" << false << "C:/data/a.txt";
    // With the page on drive C:, C:b.txt names b.txt in the page's folder.
    QTest::newRow("a name on the page's drive alone") << pageFolder + "\\b.txt" << true << "C:b.txt";
#endif
}

void TestPageReader::otherLinkForms()
{
    QFETCH(QString, entry);
    QFETCH(bool, relative);
    QFETCH(QString, href);
    // The entry is made a path of this system first, as the reader will give it.
    entry = systemPath(entry);
    PageDocument content = contentWith({entry});
    if (relative)
        content.links = LinkStyle::Relative;
    QByteArray page = rendered(content);
    // written is the href that today's writer makes; the test checks it is in the page, then swaps
    // in the other form, encoded as GB18030 like the rest of the page.
    const QByteArray written = "href='" + hrefText(relative ? relativeLinkPath(QDir(pageFolder).relativeFilePath(entry)) : entry) + "'";
    QVERIFY(page.contains(written));
    // A relative href names no drive, so only full links pass through systemPath.
    page.replace(written, "href='" + gb18030(relative ? href : systemPath(href)) + "'");
    QString whyNot;
    const std::optional<PageDocument> reopened = readPage(page, pageFolder, &whyNot);
    QVERIFY2(reopened, qPrintable(whyNot));
    QCOMPARE(reopened->entries, QStringList{entry});
    // Relative hrefs read as Relative links; full ones read as FormatDefault.
    QCOMPARE(reopened->links, relative ? LinkStyle::Relative : LinkStyle::FormatDefault);
}

// Changes on the way that leave every value as it was: the page reads as before.
void TestPageReader::acceptsHarmlessChanges_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("title"); // the title was typed with a line break, "两\r\n行"
    // With every CR LF turned to LF, the title's own break becomes LF too, so the expected title
    // changes with it.
    QTest::newRow("line ends without CR") << QByteArray("\r\n") << QByteArray("\n") << "两\n行";
    // Blank lines after the end are accepted, and the title is untouched.
    QTest::newRow("blank lines after the end")
        << QByteArray("</html>\r\n") << QByteArray("</html>\r\n\r\n \n") << "两\r\n行";
    QTest::newRow("colour in lowercase") << QByteArray("#0000C0") << QByteArray("#0000c0") << "两\r\n行";
}

void TestPageReader::acceptsHarmlessChanges()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, title);
    const PageDocument content = styled([](PageStyle &s) { s.titleText = QStringLiteral("两\r\n行"); });
    QString whyNot;
    // replace changes every place where from occurs, the title included.
    const std::optional<PageDocument> page = readPage(rendered(content).replace(from, to), pageFolder, &whyNot);
    QVERIFY2(page, qPrintable(whyNot));
    QCOMPARE(page->entries, content.entries);
    QCOMPARE(page->style.look.cellColour, content.style.look.cellColour);
    QCOMPARE(page->style.titleText, title);
}

void TestPageReader::refusesDamagedPages_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("reason");

    // Three entries in two columns: cells on lines 10, 13 and 18, rows end on lines 15 and 23, the
    // table on line 24, the footer on line 26.
    const QByteArray page = rendered(contentWith({"/a/one.txt", "/a/two.txt", "/a/three.txt"}, "2"));
    const QByteArray a = systemPath(QStringLiteral("/a/")).toUtf8(); // the files' folder, as links name it
    const auto reason = [](const QByteArray &text) { return QString::fromUtf8(text); };
    // Replaces the first place only; when from is not found it gives bytes that are no page, whose
    // reason will not match the row's.
    const auto changed = [&page](const QByteArray &from, const QByteArray &to) {
        QByteArray copy = page;
        const qsizetype at = copy.indexOf(from);
        return at < 0 ? QByteArray("from not found") : copy.replace(at, from.size(), to);
    };
    // Replaces the last place, which here is the last cell of the table.
    const auto changedLast = [&page](const QByteArray &from, const QByteArray &to) {
        QByteArray copy = page;
        return copy.replace(copy.lastIndexOf(from), from.size(), to);
    };
    // The whole cell of two.txt as the writer writes it, three page lines long, with its face in
    // GB18030.
    const QByteArray secondCell = "    <td>\r\n      <div align='center'><a href='" + a + "two.txt'> <font color='#0000C0' "
                                  "face='" + gb18030("宋体") + "' size='3'>two</font></a></div>\r\n    </td>\r\n";
    // A cell holding only &nbsp;, as in a short last row.
    const QByteArray blankCell = "    <td>\r\n      &nbsp;\r\n    </td>\r\n";

    // Reasons are matched by containment, so each row gives only the part that points at the
    // fault.
    QTest::newRow("empty file") << QByteArray() << "不是 Listweave";
    QTest::newRow("plain text") << QByteArray("hello\r\n") << "不是 Listweave";
    QTest::newRow("page of another program")
        << QByteArray("<html>\r\n<head>\r\n<title>Index</title>\r\n</head>\r\n</html>\r\n") << "不是 Listweave";
    QTest::newRow("last line end missing") << page.chopped(2) << "第 27 行之后中断";
    QTest::newRow("cut off in the rows") << page.left(page.indexOf("three")) << "第 17 行之后中断";
    QTest::newRow("cut off before the footer") << page.left(page.indexOf("<p>&nbsp;")) << "第 24 行之后中断";
    QTest::newRow("meta line changed") << changed("charset=gb2312", "charset=utf-8") << "第 4 行已被改动";
    QTest::newRow("bad page colour") << changed("#FFC080", "#FFC08G") << "颜色“FFC08G”";
    // Three hex digits are refused; only six are read.
    QTest::newRow("short border colour") << changed("bordercolor='#00FF00'", "bordercolor='#0F0'") << "第 7 行的颜色";
    // HTML sizes run from 1 to 7, so 8 is refused.
    QTest::newRow("title size out of range") << changed("size=6", "size=8") << "第 6 行的字号“8”";
    QTest::newRow("title paragraph without its end") << changed("</font></p>", "</p>") << "第 6 行已被改动";
    QTest::newRow("table line gone") << changed("<table width='85%'", "<table width='90%'") << "第 7 行已被改动";
    QTest::newRow("cell end changed") << changed("    </td>", "    </th>") << "第 11 行已被改动，应为“</td>”";
    // The writer ends the row start with a space, so "<tr>" alone counts as a change.
    QTest::newRow("row start changed") << changed("  <tr> ", "  <tr>") << "第 8 行已被改动，应为“<tr>”";
    QTest::newRow("caption edited") << changed(">two<", ">deux<") << "第 13 行的链接文字“deux”";
    // One full caption among short ones is refused: a page's captions are all short or all full.
    QTest::newRow("captions mixing short and full")
        << changed(">two<", ">" + a + "two.txt<") << reason("第 13 行的链接文字“" + a + "two.txt”");
    // %2 ends before its second digit, and a bare & is refused in a link.
    QTest::newRow("link escape cut short") << changed(a + "two.txt'", a + "two%2.txt'")
                                           << reason("第 13 行的链接“" + a + "two%2.txt”");
    QTest::newRow("raw ampersand in a link") << changed(a + "two.txt'", a + "t&o.txt'")
                                             << reason("第 13 行的链接“" + a + "t&o.txt”");
    // Every cell shares one font and colour; this cell's colour differs in its last digit.
    QTest::newRow("one cell in another colour") << changed(a + "two.txt'> <font color='#0000C0'", a + "two.txt'> <font color='#0000C1'")
                                                << "第 13 行的字体或颜色";
    QTest::newRow("cell size changed") << changedLast("size='3'", "size='4'") << "第 18 行的字体或颜色";
    QTest::newRow("row with a cell less") << changed(secondCell, QByteArray()) << "第 20 行所在的表格行";
    // Blank cells are read only after the last link. A blank before a link, a row of blanks only,
    // and a row after a row with blanks are each refused.
    QTest::newRow("blank cell before a link") << changed(secondCell, blankCell + secondCell) << "第 16 行：空单元格";
    QTest::newRow("row of blanks only")
        << changed("  </tr>\r\n", "  </tr>\r\n  <tr> \r\n" + blankCell + blankCell + "  </tr>\r\n") << "第 23 行：空单元格";
    QTest::newRow("row after the row with blanks")
        << changed("</table>", "  <tr> \r\n" + secondCell + "  </tr>\r\n</table>") << "第 24 行：空单元格";
    QTest::newRow("footer changed") << changed("mailto:" + contactAddress.toLatin1(), "mailto:nobody") << "第 26 行已被改动";
    // A face holding &quot; between apostrophes is refused as unreadable.
    QTest::newRow("face with a reference of the other quotation mark")
        << changed(gb18030(QStringLiteral("face='宋体'")), "face='A&quot;B'") << "第 10 行已被改动，无法读出";
    // %00 would decode to NUL, which no path can hold.
    QTest::newRow("link holding NUL") << changed(a + "two.txt'", a + "two%00.txt'")
                                      << reason("第 13 行的链接“" + a + "two%00.txt”为空或含有 NUL");
    QTest::newRow("empty link") << changed("'" + a + "two.txt'", "''") << "第 13 行的链接“”为空";
    QTest::newRow("text after the end") << QByteArray(page + "<script>alert(1)</script>\r\n") << "第 28 行结束之后";
    QTest::newRow("bytes that are not GB18030 in a caption") << changed(">two<", ">tw\x81\x20<") << "第 13 行含有无法读出的字符";
    QTest::newRow("title spanning lines, then a bad colour")
        << rendered(styled([](PageStyle &s) {
               s.titleText = "a\r\nb\r\nc";
               s.look.cellColour = 0x00123456;
           })).replace("#563412", "#56341Z")
        << "第 12 行的颜色";
}

void TestPageReader::refusesDamagedPages()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, reason);
    QString whyNot;
    QVERIFY(!readPage(page, pageFolder, &whyNot));
    QVERIFY2(whyNot.contains(reason), qPrintable(whyNot));
}

void TestPageReader::fileReasonsNameTheFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // null: nothing written under that name
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a page") << "notes.htm" << QByteArray("<html><body>notes</body></html>") << "不是 Listweave";
    QTest::newRow("cut off") << "cut.htm" << rendered(contentWith({"/a/b.txt"})).left(300) << "中断";
    // An empty reason means that for a missing file or a folder, only the file's name, and that
    // something follows it, are checked.
    QTest::newRow("missing file") << "missing.htm" << QByteArray() << "";
    QTest::newRow("folder") << "folder.htm" << QByteArray() << "";
}

void TestPageReader::fileReasonsNameTheFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(name);
    // A folder with that name, which cannot be read as a file.
    if (name == QLatin1String("folder.htm")) {
        QVERIFY(QDir(dir.path()).mkdir(name));
    } else if (!bytes.isNull()) {
        QVERIFY(writeFile(fileName, bytes));
    }
    QString whyNot;
    QVERIFY(!readPageFile(fileName, &whyNot));
    // The name is given with the system's separators.
    QVERIFY2(whyNot.contains(QDir::toNativeSeparators(fileName)), qPrintable(whyNot));
    QVERIFY2(whyNot.contains(reason), qPrintable(whyNot));
    QVERIFY2(!whyNot.endsWith(QStringLiteral("：")), qPrintable(whyNot)); // a reason follows the name
}

void TestPageReader::fileLinksResolveAgainstItsFolder()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("pages"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pages")));
    // One entry lies below the page's folder and one outside it, and both are linked relatively
    // from pages/.
    PageDocument content = contentWith({folder + "/photos/a.jpg", dir.filePath(QStringLiteral("other/b c.txt"))});
    content.links = LinkStyle::Relative;
    const QString fileName = folder + "/index.htm";
    QString error;
    QVERIFY(ClassicPage::write(fileName, content, &error));
    QString whyNot;
    // readPageFile resolves relative links from the folder the file lies in.
    const std::optional<PageDocument> page = readPageFile(fileName, &whyNot);
    QVERIFY2(page, qPrintable(whyNot));
    QCOMPARE(page->entries, content.entries);
    QCOMPARE(page->links, LinkStyle::Relative);
}

// Full captions show where the files were when the page was made; once the folder has moved with
// them, relative links lead to the files where they are, and the captions are still the page's.
void TestPageReader::movedFolderKeepsFullCaptions()
{
    PageDocument content = contentWith({"/old/site/a.txt", "/old/other/b.txt"});
    content.style.shortCaptions = false;
    content.links = LinkStyle::Relative;
    const QString oldSite = systemPath(QStringLiteral("/old/site"));
    QString whyNot;
    // Written as in /old/site and read as in /new/site: the links lead to /new/site/a.txt and
    // /new/other/b.txt, while the captions still name /old.
    const std::optional<PageDocument> page = readPage(rendered(content, oldSite), systemPath(QStringLiteral("/new/site")), &whyNot);
    QVERIFY2(page, qPrintable(whyNot));
    QCOMPARE(page->entries, QStringList({systemPath("/new/site/a.txt"), systemPath("/new/other/b.txt")}));
    QVERIFY(!page->style.shortCaptions);
    const QByteArray otherCaption = ">" + systemPath(QStringLiteral("/old/other/b.txt")).toUtf8() + "<";
    // Captions are still checked against their links, so changing b.txt to c.txt in a caption
    // alone is refused.
    QVERIFY(!readPage(rendered(content, oldSite).replace(otherCaption, QByteArray(otherCaption).replace("b.txt", "c.txt")),
                      pageFolder, &whyNot));
}

// The footer's address is the writer's own: a page read with another writes the program's again.
void TestPageReader::footerAddressIsTheProgramsOwn()
{
    const QByteArray page = rendered(contentWith({"/a/one.txt"}));
    const QByteArray address = contactAddress.toLatin1();
    QString whyNot;
    // Quotes and an attribute in place of the address do not stop the page from reading.
    const std::optional<PageDocument> reopened = readPage(QByteArray(page).replace(address, "x' onclick='y"), pageFolder, &whyNot);
    QVERIFY2(reopened, qPrintable(whyNot));
    // Rendering writes the program's own address again, so the bytes equal the first page.
    QCOMPARE(rendered(*reopened), page);
}

// The column field gives at most 99 cells a row; a page of more is not one the window made.
void TestPageReader::refusesRowsPastTheColumnField()
{
    PageDocument content = contentWith({"/a"});
    content.columnText = QStringLiteral("99");
    QString whyNot;
    // 99, the field's largest value, reads.
    QVERIFY2(readPage(rendered(content), pageFolder, &whyNot), qPrintable(whyNot));
    content.columnText = QStringLiteral("100");
    // A page of 100 cells a row, which render still writes, is refused, and the reason names the
    // 100.
    QVERIFY(!readPage(rendered(content), pageFolder, &whyNot));
    QVERIFY2(whyNot.contains(QStringLiteral("有 100 个单元格")), qPrintable(whyNot));
}

void TestPageReader::readsModernSettings()
{
    QString whyNot;
    const std::optional<PageDocument> page = readPage(modernPage(compact(modernSettings())), pageFolder, &whyNot);
    QVERIFY2(page, qPrintable(whyNot));
    QCOMPARE(page->format, PageFormat::Modern);
    QCOMPARE(page->style.titleText, QStringLiteral("夏天 </script> 𠀀"));
    // A modern title is plain text, so </script> and the character above U+FFFF are kept as typed.
    QVERIFY(page->style.titleIsPlainText);
    QCOMPARE(page->columnText, QStringLiteral("4"));
    // Colours are kept as 0x00BBGGRR: #FFC080 gives 0x0080C0FF, and #0000FF gives 0x00FF0000.
    QCOMPARE(page->style.look.pageBackground, 0x0080C0FFu);
    QCOMPARE(page->style.look.titleColour, 0x00FF0000u);
    QCOMPARE(page->style.look.tableBackground, 0x00563412u);
    QCOMPARE(page->style.look.borderColour, 0x0000FF00u);
    QCOMPARE(page->style.look.cellColour, 0x00C00000u);
    QCOMPARE(page->style.look.titleFace, QStringLiteral("Tom's & Co"));
    // The fractional size 20.5 is kept exactly, and csize still gives it a step, 5.
    QCOMPARE(page->style.look.titleSize, 20.5f);
    QCOMPARE(csize(page->style.look.titleSize), 5);
    QCOMPARE(page->style.look.cellFace, QStringLiteral("宋体"));
    QCOMPARE(page->style.look.cellSize, 11.0f);
    QCOMPARE(csize(page->style.look.cellSize), 2);
    QCOMPARE(page->style.shortCaptions, false);
    // "auto" reads as FormatDefault.
    QCOMPARE(page->links, LinkStyle::FormatDefault);
    const QStringList entries = {systemPath(QStringLiteral("/home/总 结.txt")), systemPath("/data/bad" + keptByte(0xFF) + ".bin"),
                                 systemPath(QStringLiteral("/a/b~c_d-e.f"))};
    // %FF comes back as keptByte(0xFF), and the entries become paths of this system.
    QCOMPARE(page->entries, entries);

}

void TestPageReader::refusesBadModernSettings_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value"); // undefined: the key removed
    QTest::addColumn<QString>("reason");
    // An undefined value marks a key to be removed.
    const QJsonValue removed(QJsonValue::Undefined);
    QTest::newRow("format missing") << "format" << removed << "缺少“format”";
    QTest::newRow("another format") << "format" << QJsonValue("other") << "“format”应为";
    // A version above 1 is refused, and the reason names it.
    QTest::newRow("newer version") << "version" << QJsonValue(2) << "设置版本 2";
    QTest::newRow("version as text") << "version" << QJsonValue("1") << "“version”应为";
    QTest::newRow("title missing") << "title" << removed << "缺少“title”";
    QTest::newRow("title a number") << "title" << QJsonValue(3) << "“title”应为文本";
    QTest::newRow("columns a fraction") << "columns" << QJsonValue(2.5) << "“columns”应为1 至 99 的整数";
    QTest::newRow("columns zero") << "columns" << QJsonValue(0) << "“columns”应为1 至 99 的整数";
    QTest::newRow("columns past the field's range") << "columns" << QJsonValue(100) << "“columns”应为1 至 99 的整数";
    // 2^32 is past any 32-bit integer and must be refused like 100, not read as 0.
    QTest::newRow("columns past a 32-bit number") << "columns" << QJsonValue(4294967296.0) << "“columns”应为1 至 99 的整数";
    QTest::newRow("columns as text") << "columns" << QJsonValue("3") << "“columns”应为1 至 99 的整数";
    QTest::newRow("colour by name") << "pageBackground" << QJsonValue("red") << "“pageBackground”应为";
    // Colours are read only as # followed by six hex digits.
    QTest::newRow("colour of three digits") << "cellColour" << QJsonValue("#0F0") << "“cellColour”应为";
    QTest::newRow("colour without #") << "borderColour" << QJsonValue("00FF00") << "“borderColour”应为";
    QTest::newRow("colour not hex") << "titleColour" << QJsonValue("#00FFGG") << "“titleColour”应为";
    QTest::newRow("colour missing") << "tableBackground" << removed << "缺少“tableBackground”";
    QTest::newRow("font without size") << "titleFont" << QJsonValue(QJsonObject{{"face", "x"}}) << "“titleFont”应为";
    QTest::newRow("font of size 0") << "cellFont" << QJsonValue(QJsonObject{{"face", "x"}, {"size", 0}}) << "“cellFont”应为";
    // A size must be at least one point and is bounded above: 0, 0.5 and 1e30 are all refused.
    QTest::newRow("font below a point") << "cellFont" << QJsonValue(QJsonObject{{"face", "x"}, {"size", 0.5}}) << "“cellFont”应为";
    QTest::newRow("font past any dialog's sizes") << "titleFont" << QJsonValue(QJsonObject{{"face", "x"}, {"size", 1e30}}) << "“titleFont”应为";
    QTest::newRow("font face a number") << "cellFont" << QJsonValue(QJsonObject{{"face", 1}, {"size", 9}}) << "“cellFont”应为";
    QTest::newRow("font as text") << "cellFont" << QJsonValue("宋体,9") << "“cellFont”应为";
    QTest::newRow("short captions as text") << "shortCaptions" << QJsonValue("yes") << "“shortCaptions”应为";
    QTest::newRow("unknown link rule") << "links" << QJsonValue("sometimes") << "“links”应为";
    QTest::newRow("entries not a list") << "entries" << QJsonValue("/a") << "“entries”应为";
    // Entries are counted from 1 in the reason: "/b c", which is not percent-encoded, is the
    // second.
    QTest::newRow("entry not encoded") << "entries" << QJsonValue(QJsonArray{"%2Fa", "/b c"}) << "第 2 个文件";
    QTest::newRow("entry with a bad escape") << "entries" << QJsonValue(QJsonArray{"%2Fa%G1"}) << "第 1 个文件";
    QTest::newRow("entry empty") << "entries" << QJsonValue(QJsonArray{""}) << "第 1 个文件的路径为空";
    QTest::newRow("entry holding NUL") << "entries" << QJsonValue(QJsonArray{"%2Fa", "%2Fa%00b"}) << "第 2 个文件的路径为空或含有 NUL";
    QTest::newRow("entry a number") << "entries" << QJsonValue(QJsonArray{"%2Fa", 7}) << "第 2 个文件";
    // A long list is read in blocks on several threads; of faults far apart, the first is told.
    QJsonArray many;
    // 10,000 valid entries, %2Fa0 to %2Fa9999.
    for (int i = 0; i < 10000; ++i)
        many.append(QStringLiteral("%2Fa") + QString::number(i));
    QJsonArray badEscapeFirst = many;
    badEscapeFirst[5000] = "%2Fa%G1";
    // Faults at 5000 and 9000: the reason names 5001, the first fault in list order, whichever
    // block finishes first.
    badEscapeFirst[9000] = "%2Fa%00b";
    QTest::newRow("of many, a bad escape first") << "entries" << QJsonValue(badEscapeFirst) << "第 5001 个文件";
    QJsonArray nulFirst = many;
    // A NUL at 4100 comes before a bad escape at 9000, so the reason names 4101 with the NUL
    // reason.
    nulFirst[4100] = "%2Fa%00b";
    nulFirst[9000] = "%2Fa%G1";
    QTest::newRow("of many, a NUL first") << "entries" << QJsonValue(nulFirst) << "第 4101 个文件的路径为空或含有 NUL";
}

void TestPageReader::refusesBadModernSettings()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, reason);
    QJsonObject settings = modernSettings();
    // insert replaces a key that is already present.
    if (value.isUndefined())
        settings.remove(key);
    else
        settings.insert(key, value);
    QString whyNot;
    QVERIFY(!readPage(modernPage(compact(settings)), pageFolder, &whyNot));
    QVERIFY2(whyNot.contains(reason), qPrintable(whyNot));

}

// A modern page file's settings are read from the file after its cards are let go; what is read,
// or why nothing is, must be what its bytes give.
void TestPageReader::modernPageFileReadsAsItsBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a whole page") << modernPage(compact(modernSettings()));
    QTest::newRow("settings that are not JSON") << modernPage("{\"format\": ");
    QTest::newRow("settings that are not an object") << modernPage("[1]");
    QTest::newRow("a setting of the wrong kind") << modernPage("{\"format\": 1}");
    // A page is read in pieces of 1 MiB until its settings begin.
    const QByteArray page = modernPage(compact(modernSettings()));
    const qsizetype piece = 1024 * 1024;
    // The tag starts 8 bytes before the first piece ends and runs into the second.
    QTest::newRow("settings beginning at the end of a piece") << withMarkAt(page, piece - 8);
    QTest::newRow("settings beginning a piece") << withMarkAt(page, piece);
    QTest::newRow("settings beginning in a later piece") << withMarkAt(page, 2 * piece + 100);
    // <!-- is split across the piece boundary, two bytes on each side.
    QTest::newRow("a comment across two pieces") << withMarkAt(page, piece - 2, "<!--");
    // The comment opener ends exactly where the piece ends.
    QTest::newRow("a comment ending a piece") << withMarkAt(page, piece - 4, "<!--");
    QTest::newRow("a comment in a later piece") << withMarkAt(page, 2 * piece + 1, "<!--");
    // Two pieces of filler, and no block with the settings' id.
    QTest::newRow("no settings in many pieces")
        << withMarkAt(page, 2 * piece).replace("listweave-settings", "other-settings");
    // Three MiB with no markup at all.
    QTest::newRow("many pieces of another kind") << QByteArray(3 * piece, 'x');
}

void TestPageReader::modernPageFileReadsAsItsBytes()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("page.html"));
    QVERIFY(writeFile(fileName, bytes));
    QString fromBytes;
    // The file's own folder is passed, so entries resolve the same way for both reads.
    const std::optional<PageDocument> expected = readPage(bytes, dir.path(), &fromBytes);
    QString fromFile;
    const std::optional<PageDocument> page = readPageFile(fileName, &fromFile);
    QCOMPARE(page.has_value(), expected.has_value());
    if (page)
        QCOMPARE(page->entries, expected->entries);
    else
        QVERIFY2(fromFile.contains(fromBytes), qPrintable(fromFile));
}

void TestPageReader::linksLongerThanAnyPathAreRefused_data()
{
    QTest::addColumn<PageFormat>("format");
    QTest::addColumn<qsizetype>("length"); // of the link, relative to the page's folder
    QTest::addColumn<QString>("reason");   // empty: the page is read
    // A link of exactly longestLinkBytes is read; one byte more is refused.
    QTest::newRow("the design's page, the longest link") << PageFormat::Classic << longestLinkBytes << QString();
    QTest::newRow("the design's page, a longer one") << PageFormat::Classic << longestLinkBytes + 1 << "无法读出";
    QTest::newRow("a modern page, the longest entry") << PageFormat::Modern << longestLinkBytes << QString();
    QTest::newRow("a modern page, a longer one") << PageFormat::Modern << longestLinkBytes + 1 << "第 1 个文件的路径无法读出";
}

// A link longer than any path of the system could be written as is refused before it is decoded:
// a link of 100 MB took 839 MB to refuse.
void TestPageReader::linksLongerThanAnyPathAreRefused()
{
#ifdef Q_OS_WIN
    QSKIP("a link as long as Windows' longest path, 640 KB, takes minutes to write and read under Wine");
#endif
    QFETCH(PageFormat, format);
    QFETCH(qsizetype, length);
    QFETCH(QString, reason);
    // The entry is pageFolder/ followed by length letters a, so its relative link is exactly
    // length bytes long.
    PageDocument content = contentWith({pageFolder + QLatin1Char('/') + QString(length, QLatin1Char('a'))});
    content.links = LinkStyle::Relative;
    content.format = format;
    const QByteArray page = format == PageFormat::Classic ? rendered(content) : ModernPage::render(content, {}, pageFolder);
    // The link must have been written with length letters and no more.
    QVERIFY(page.contains(QByteArray(length, 'a')) && !page.contains(QByteArray(length + 1, 'a')));
    QString whyNot;
    const std::optional<PageDocument> read = readPage(page, pageFolder, &whyNot);
    QCOMPARE(read.has_value(), reason.isEmpty());
    if (read)
        QCOMPARE(read->entries, content.entries);
    else
        QVERIFY2(whyNot.contains(reason) && whyNot.size() < 200, qPrintable(whyNot));
}

void TestPageReader::pageCutShortWhileReadIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("left"); // of the page, once it is open
    const QByteArray classic = rendered(contentWith({"/a/b.txt", "/a/c.txt"}));
    const QByteArray modern = modernPage(compact(modernSettings()));
    const qsizetype piece = 1024 * 1024;
    const QByteArray settingsLater = withMarkAt(modern, 2 * piece + 100);
    QTest::newRow("the design's page, cut in half") << classic << classic.size() / 2;
    QTest::newRow("the design's page, emptied") << classic << qsizetype(0);
    // Cut where the entries key starts, inside the settings.
    QTest::newRow("a modern page, cut within its settings") << modern << modern.indexOf("\"entries\"");
    // With the settings past 2 MiB, the cuts fall in the first piece, one byte short of the third
    // piece, and just before the end.
    QTest::newRow("a modern page, cut within its first piece") << settingsLater << piece / 2;
    QTest::newRow("a modern page, cut before the piece with its settings") << settingsLater << 2 * piece - 1;
    QTest::newRow("a modern page, cut after its settings") << settingsLater << settingsLater.size() - 10;
}

// Another program may cut a page short while it is read: the page is refused with a reason, never
// read as a shorter one or beyond its end (a mapped file cut short ends the reader with SIGBUS).
void TestPageReader::pageCutShortWhileReadIsRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, left);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("page.html"));
    QVERIFY(writeFile(fileName, bytes));
    QString reason;
    // The whole bytes read, so the refusal below comes only from the shrinking.
    QVERIFY(readPage(bytes, dir.path(), &reason));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The size when opened is what readOpenedPageFile expects to read.
    const qint64 sizeWhenOpened = file.size();
    // The file shrinks while it is still open.
    QVERIFY(QFile::resize(fileName, left));
    QVERIFY(!readOpenedPageFile(file, sizeWhenOpened, dir.path(), &reason));
    // The reason must be exactly the shrank message, not a parsing fault.
    QCOMPARE(reason, ReadMessage::shrankWhileRead());
}

void TestPageReader::refusesUnreadableModernBlock()
{
    QString whyNot;
    QVERIFY(!readPage(modernPage("{\"format\": "), pageFolder, &whyNot));
    QVERIFY2(whyNot.contains(QStringLiteral("无法读出")), qPrintable(whyNot));
    QVERIFY(!readPage(modernPage("[1]"), pageFolder, &whyNot));
    QVERIFY2(whyNot.contains(QStringLiteral("JSON 对象")), qPrintable(whyNot));
    // A misspelled closing tag leaves the block without an end.
    QVERIFY(!readPage(modernPage(compact(modernSettings())).replace("</script>", "</scrip>"), pageFolder, &whyNot));
    QVERIFY2(whyNot.contains(QStringLiteral("没有结束")), qPrintable(whyNot));
}

// Where the entries are as the writer writes them, they are read straight from the settings'
// bytes and the parser reads the rest; a page reads, or fails, as the whole block parsed gives it.
// A key spelled with an escape, which could spell any key, has the whole block parsed.
void TestPageReader::modernSettingsReadAsParsedWhole_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("split");
    QTest::addColumn<QString>("reason"); // empty: read
    const QByteArray written = writtenSettings();
    const QByteArray entriesAt = "\"entries\":[\n";
    const qsizetype entriesStart = written.indexOf(entriesAt);
    // entries runs from the entries key to the end of the block, without the object's closing
    // brace.
    const QByteArray entries = written.sliced(entriesStart).chopped(1); // without the object's "}"
    const auto changed = [&written](const QByteArray &from, const QByteArray &to) {
        return QByteArray(written).replace(from, to);
    };
    const QString unreadable = QStringLiteral("无法读出：");
    // A newline, a quote and the encoded root mark where a full entry starts; with "data"
    // appended, this picks the second entry.
    const QByteArray firstEntry = "\n\"" + encodedRoot; // where the first full entry starts
    QTest::newRow("as the writer writes them") << written << true << QString();
    // Read a stretch of 4,096 at a time.
    for (const int count : {4093, 4094, 8190})
        QTest::addRow("%d entries", count + 3) << writtenSettings(count) << true << QString();
    QTest::newRow("quotes escaped in the title")
        << changed("\"title\":\"T\"", R"("title":"a \"entries\":[1,{\"")") << true << QString();
    QTest::newRow("a backslash ending the title") << changed("\"title\":\"T\"", R"("title":"T\\")") << true << QString();
    QTest::newRow("brackets and braces in the title") << changed("\"title\":\"T\"", "\"title\":\"[{]}}\"") << true << QString();
    QTest::newRow("a title that reads entries") << changed("\"title\":\"T\"", "\"title\":\"entries\"") << true << QString();
    QTest::newRow("the entries' key spelled with an escape")
        << changed(entriesAt, R"("entri\u0065s":[)" "\n") << false << QString();
    QTest::newRow("another key spelled with an escape") << changed("\"title\":", R"("t\u0069tle":)") << false << QString();
    // With the entries moved to the front of the object, the split still finds them.
    QTest::newRow("the entries first") << "{" + entries + "," + written.sliced(1, entriesStart - 2) + "}" << true << QString();
    // A second entries key makes the split decline.
    QTest::newRow("the entries twice") << changed("{", "{\"entries\":[\"%2Fx\"],") << false << QString();
    // An entries key inside a font object is not the settings' entries.
    QTest::newRow("the entries in a font too")
        << changed("\"size\":", "\"entries\":[\"%2Fx\"],\"size\":") << true << QString();
    // An escape inside an entry makes the split decline, yet the parsed entry is the same.
    QTest::newRow("an escape inside an entry")
        << changed(firstEntry, QByteArray(firstEntry).replace("%", "\\u0025")) << false << QString();
    // Once escaped, the slash parses as a plain slash, which an entry may not hold unencoded, so
    // the first entry is refused.
    QTest::newRow("a slash escaped in an entry") << changed(firstEntry, QByteArray(firstEntry).replace("%2F", "\\/")) << false
                                                 << QStringLiteral("第 1 个文件的路径无法读出");
    QTest::newRow("blanks around the entries")
        << changed(entriesAt, "\"entries\" :\t[ \n").replace(",\n", " ,\t\n ").replace("\"]}", "\" \n]}") << true
        << QString();
    QTest::newRow("no entries") << changed(entries, "\"entries\":[]") << true << QString();
    QTest::newRow("no entries, the brackets on lines of their own") << changed(entries, "\"entries\":[\r\n\n]") << true
                                                                    << QString();
    QTest::newRow("lines ended by CR LF") << QByteArray(written).replace("\n", "\r\n") << true << QString();
    // A number inserted before the /data entry becomes entry 2: the split declines, and the number
    // is refused.
    QTest::newRow("an entry that is a number") << changed(firstEntry + "data", "\n7,\"" + encodedRoot + "data") << false
                                               << QStringLiteral("第 2 个文件的路径无法读出");
    QTest::newRow("an entry that is null") << changed(entries, "\"entries\":[null]") << false
                                           << QStringLiteral("第 1 个文件的路径无法读出");
    QTest::newRow("entries not a list") << changed(entries, "\"entries\":{}") << false << QStringLiteral("“entries”应为");
    QTest::newRow("an entry left open") << changed("\"]}", "]}") << false << unreadable;
    QTest::newRow("the list left open") << changed("\"]}", "\"}") << false << unreadable;
    QTest::newRow("a comma ending the list") << changed("\"]}", "\",]}") << false << unreadable;
    // The split reads this block, yet the whole block must still be one JSON value.
    QTest::newRow("text after the settings") << written + " x" << true << unreadable;
    // The split reads this block too, and refuses the bad escape just as the parser's path does.
    QTest::newRow("a bad escape in an entry") << changed(firstEntry + "data", "\n\"%G1data") << true
                                              << QStringLiteral("第 2 个文件的路径无法读出");
    QTest::newRow("an entry naming NUL") << changed(firstEntry + "data", firstEntry + "%00data") << true
                                         << QStringLiteral("第 2 个文件的路径为空或含有 NUL");
    QTest::newRow("the settings in a list") << "[" + written + "]" << false << QStringLiteral("不是一个 JSON 对象");
}

void TestPageReader::modernSettingsReadAsParsedWhole()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, split);
    QFETCH(QString, reason);
    QCOMPARE(ModernSettingsSplit::of(settings).has_value(), split);
    // A first member with an escaped key makes the split decline, so parsedWhole is read by the
    // parser alone; both readings must give the same reason and the same document.
    const QByteArray parsedWhole = QByteArray(settings).insert(settings.indexOf('{') + 1, R"("\u005f":0,)");
    QVERIFY(!ModernSettingsSplit::of(parsedWhole));
    QString whyNot;
    const std::optional<PageDocument> page = readPage(modernPage(settings), pageFolder, &whyNot);
    QString wholeWhyNot;
    const std::optional<PageDocument> expected = readPage(modernPage(parsedWhole), pageFolder, &wholeWhyNot);
    QCOMPARE(whyNot, wholeWhyNot);
    QVERIFY2(reason.isEmpty() ? page.has_value() : whyNot.contains(reason), qPrintable(whyNot));
    QCOMPARE(page.has_value(), expected.has_value());
    if (page) {
        QCOMPARE(page->entries, expected->entries);
        // The same rendered bytes show that every setting agrees, not only the entries.
        QCOMPARE(ModernPage::render(*page, {}, pageFolder), ModernPage::render(*expected, {}, pageFolder));
    }
}

void TestPageReader::modernEntriesResolveAgainstItsFolder_data()
{
    QTest::addColumn<QString>("entry"); // as the settings hold it
    QTest::addColumn<QString>("path");
    QTest::newRow("relative") << "a%2Fb.txt" << systemPath(pageFolder + "/a/b.txt");
    // ..%2Fc.txt read from /srv/pages leads to /srv/c.txt.
    QTest::newRow("relative, above the folder") << "..%2Fc.txt" << systemPath("/srv/c.txt");
    // /abs/./x/../d.txt is cleaned to /abs/d.txt.
    QTest::newRow("rooted, cleaned") << "%2Fabs%2F.%2Fx%2F..%2Fd.txt" << systemPath("/abs/d.txt");
#ifndef Q_OS_WIN
    // A leading colon is an ordinary name on this system, relative to the page's folder.
    QTest::newRow("relative, a colon first") << "%3Ae.txt" << pageFolder + "/:e.txt";
#else
    QTest::newRow("full") << "C%3A%2FData%2Fa.txt" << "C:\\Data\\a.txt";
    // The drive letter comes back in capitals.
    QTest::newRow("drive letter in small case") << "c%3A%2Fdata%2Fa.txt" << "C:\\data\\a.txt";
    QTest::newRow("another drive") << "D%3A%2Fx.txt" << "D:\\x.txt";
    QTest::newRow("a share") << "%2F%2Fserver%2Fshare%2Fx" << "\\\\server\\share\\x";
    // C:b.txt names b.txt in the page's folder, on its drive C:.
    QTest::newRow("a name on the page's drive alone") << "C%3Ab.txt" << pageFolder + "\\b.txt";
#endif
}

// Entries are kept as the cards link them: relative ones lead from the folder the page is in now,
// full ones are taken as they are, cleaned.
void TestPageReader::modernEntriesResolveAgainstItsFolder()
{
    QFETCH(QString, entry);
    QFETCH(QString, path);
    QJsonObject settings = modernSettings();
    // The single entry replaces the three from modernSettings.
    settings.insert("entries", QJsonArray{entry});
    QString whyNot;
    const std::optional<PageDocument> page = readPage(modernPage(compact(settings)), pageFolder, &whyNot);
    QVERIFY2(page, qPrintable(whyNot));
    QCOMPARE(page->entries, QStringList{path});
}

void TestPageReader::refusesDamagedModernPages_data()
{
    QTest::addColumn<QByteArray>("page");
    const QByteArray page = modernPage(compact(modernSettings()));
    const qsizetype settingsAt = page.indexOf("<script type=\"application/json\"");
    // +9 steps past "</script>", so settingsEnd is the byte after the block.
    const qsizetype settingsEnd = page.indexOf("</script>", settingsAt) + 9;
    const QByteArray block = page.sliced(settingsAt, settingsEnd - settingsAt);
    QTest::newRow("cut short after the settings") << page.first(settingsEnd);
    QTest::newRow("cut short in the script") << page.first(page.indexOf("run();") + 3);
    QTest::newRow("end of the document gone") << page.chopped(QByteArray("</html>\n").size());
    QTest::newRow("settings in a comment")
        << QByteArray(page).insert(settingsEnd, " -->").insert(settingsAt, "<!-- ");
    // A copy of the block is placed before it.
    QTest::newRow("two settings blocks") << QByteArray(page).insert(settingsAt, block + "\n");
    QTest::newRow("text after the document") << page + "<p>more</p>\n";
}

// Only a whole page is read: one that lost its end, or whose settings are hidden or doubled, was
// not left so by the writer.
void TestPageReader::refusesDamagedModernPages()
{
    QFETCH(QByteArray, page);
    QString whyNot;
    QVERIFY(!readPage(page, pageFolder, &whyNot));
    // Each kind of damage gives the same reason, the one for a damaged page.
    QVERIFY2(whyNot.contains(QStringLiteral("网页已损坏")), qPrintable(whyNot));
}

QTEST_GUILESS_MAIN(TestPageReader)
#include "tst_pagereader.moc"
