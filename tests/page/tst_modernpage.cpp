// The modern page's settings block, which a reader takes back, and how the page is saved.
#include "page/columnnumber.h"
#include "system/filenamebytes.h"
#include "page/htmlescape.h"
#include "page/modernpage.h"
#include "page/pagebytes.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The opening tag of the settings block; settingsBlock returns what lies between it and the next
// </script>.
constexpr QByteArrayView settingsStart = R"(<script type="application/json" id="listweave-settings">)";

// The text between the first start and the end after it, empty when there is none.
QByteArray between(const QByteArray &page, QByteArrayView start, QByteArrayView end)
{
    // If no end follows the start, indexOf gives -1, the length turns negative, and mid returns
    // the rest of the page.
    const qsizetype from = page.indexOf(start);
    return from < 0 ? QByteArray() : page.mid(from + start.size(), page.indexOf(end, from) - from - start.size());
}

// A folder of this system's kind for pages and entries, and a path in it as the system writes it.
const QString srvFolder = QDir::toNativeSeparators(QDir::rootPath() + QStringLiteral("srv"));

// Built from the root with native separators, so the same tests run on Windows and elsewhere.
QString inSrv(const QString &path)
{
    return QDir::toNativeSeparators(QDir::rootPath() + QStringLiteral("srv/") + path);
}

QByteArray settingsBlock(const QByteArray &page)
{
    // With no settings block this returns empty, so the JSON parse fails and every value read from
    // it is empty.
    const qsizetype start = page.indexOf(settingsStart);
    if (start < 0)
        return {};
    const qsizetype end = page.indexOf("</script>", start);
    return page.mid(start + settingsStart.size(), end - start - settingsStart.size());
}

} // namespace

// Lets addColumn and QFETCH carry PageStyle in the data-driven tests.
Q_DECLARE_METATYPE(PageStyle)

class TestModernPage : public QObject
{
    Q_OBJECT

private slots:
    void settingsComeBackWhole();
    void entriesKeepEveryByteOfTheirNames();
    void noTextEndsTheSettingsBlock();
    void savesOrSaysWhyNot();
    void cardsSayWhatIsKnown_data();
    void cardsSayWhatIsKnown();
    void ownLookUntilColoursOrFontsAreChosen_data();
    void ownLookUntilColoursOrFontsAreChosen();
    void ownLookReopensAsTheStartStyle();
    void hasNoFooter();
    void manyCardsKeepTheirOrder();
    void blocksFollowEachOtherAcrossWaves_data();
    void blocksFollowEachOtherAcrossWaves();
    void readsAPageOfThePreviousVersion();
    void thumbnailAndCaptionAreOneLink();
    void sameCaptionsShowTheirFolders();
    void hyphenStaysWithTheLetterBefore();
    void picturesVideosAndSoundsOpenInTheViewer();
};

void TestModernPage::settingsComeBackWhole()
{
    // Fills each kept setting with a value that is hard to carry: quotes and a backslash in the
    // title, CJK text, a fractional size, and a name that is not UTF-8.
    PageDocument request;
    request.style.titleText = QStringLiteral("假期 \"照片\"\\");
    request.style.look.titleFace = QStringLiteral("Noto Serif CJK SC");
    request.style.look.cellSize = 10.8f;
    request.style.shortCaptions = false;
    request.style.look.pageBackground = 0x00123456;
    request.columnText = QStringLiteral("4");
#ifdef Q_OS_WIN
    request.entries = {QStringLiteral("C:\\srv\\a b\\一.txt"), QStringLiteral("D:\\b.txt")};
    const QString pageFolder = QStringLiteral("C:\\srv");
#else
    // A name holding a byte that is not valid UTF-8, to check that the entry keeps the name's
    // bytes.
    request.entries = {QStringLiteral("/srv/a b/一.txt"), decodeFileName("/srv/bad\xFF.txt")};
    const QString pageFolder = QStringLiteral("/srv");
#endif
    request.links = LinkStyle::Absolute;
    const QByteArray page = ModernPage::render(request, {}, pageFolder);
    QJsonParseError error;
    const QJsonObject settings = QJsonDocument::fromJson(settingsBlock(page), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(settings.value("format").toString(), QStringLiteral("listweave-modern"));
    QCOMPARE(settings.value("version").toInt(), 1);
    QCOMPARE(settings.value("title").toString(), request.style.titleText);
    QCOMPARE(settings.value("columns").toInt(), 4);
    // Colours are held with red in the low byte: 0x00123456 gives red 56, green 34 and blue 12,
    // written #563412.
    QCOMPARE(settings.value("pageBackground").toString(), QStringLiteral("#563412")); // red first
    QCOMPARE(settings.value("titleFont").toObject().value("face").toString(), request.style.look.titleFace);
    // The size as the window holds it: 10.8 as a float, not 10.800000190734863.
    QCOMPARE(settings.value("cellFont").toObject().value("size").toDouble(), 10.8);
    QCOMPARE(settings.value("shortCaptions").toBool(), false);
    QCOMPARE(settings.value("links").toString(), QStringLiteral("absolute"));
    QStringList entries;
    for (const QJsonValue &entry : settings.value("entries").toArray())
        entries << decodeFileName(QByteArray::fromPercentEncoding(entry.toString().toLatin1()));
    // Entries are held as the links lead, with "/" between the parts of a Windows path too.
    QStringList expected;
    for (const QString &entry : std::as_const(request.entries))
        expected << QDir::fromNativeSeparators(entry);
    QCOMPARE(entries, expected);
}

// An entry holds its path's bytes with all but the unreserved characters as "%XX".
void TestModernPage::entriesKeepEveryByteOfTheirNames()
{
#ifdef Q_OS_WIN
    QSKIP("A Windows name is text, and may hold few of these characters");
#endif
    // Every byte from 1 to 255 except '/', so the whole run is one name under /srv.
    QByteArray everyByte = "/srv/";
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '/')
            everyByte += char(byte);
    }
    const QString path = decodeFileName(everyByte + " 一.txt");
    PageDocument request;
    request.entries = {path};
    request.links = LinkStyle::Absolute;
    const QByteArray page = ModernPage::render(request, {}, QStringLiteral("/srv"));
    const QJsonArray entries = QJsonDocument::fromJson(settingsBlock(page)).object().value("entries").toArray();
    QCOMPARE(entries.size(), 1);
    // The entry must be exactly the percent-encoding of the name's bytes, not of its UTF-8 text.
    QCOMPARE(entries.at(0).toString().toLatin1(), encodeFileName(path).toPercentEncoding());
}

void TestModernPage::noTextEndsTheSettingsBlock()
{
    PageDocument request;
    // A title that would close the script element and open another one if it were written raw.
    request.style.titleText = QStringLiteral("</script><script>alert(1)</script><!--");
    request.style.look.cellFace = QStringLiteral("</SCRIPT>");
    request.columnText = QStringLiteral("3");
    const QByteArray page = ModernPage::render(request, {}, QStringLiteral("/srv"));
    const QByteArray block = settingsBlock(page);
    // No '<' at all in the block, so neither a closing script tag nor a comment opener can appear
    // in any case; the title still comes back whole through the JSON.
    QVERIFY(!block.contains('<'));
    QCOMPARE(QJsonDocument::fromJson(block).object().value("title").toString(), request.style.titleText);
    // The style element holds the faces too.
    QVERIFY(!page.left(page.indexOf("</style>")).toLower().contains("</script"));
}

void TestModernPage::savesOrSaysWhyNot()
{
    QTemporaryDir dir;
    PageDocument request;
    request.entries = {dir.filePath(QStringLiteral("x.txt"))};
    request.columnText = QStringLiteral("2");
    QString error;
    QVERIFY(ModernPage::write(dir.filePath(QStringLiteral("p.html")), request, EntryDetailsList(), &error));
    // A folder where the page should go makes the write fail, and the error must then carry the
    // reason instead of staying empty.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.html")));
    QVERIFY(!ModernPage::write(dir.filePath(QStringLiteral("folder.html")), request, EntryDetailsList(), &error));
    QVERIFY2(error.contains(QStringLiteral("已有同名的文件夹")), qPrintable(error));
}

void TestModernPage::cardsSayWhatIsKnown_data()
{
    using Presence = EntryDetails::Presence;
    QTest::addColumn<int>("presence");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QDateTime>("modified");
    QTest::addColumn<QByteArray>("card"); // the card's lines
    // 2048 bytes are 2.0 KiB; with no date, the line ends after the size.
    QTest::newRow("a file that is there") << int(Presence::Present) << qint64(2048) << QDateTime() << QByteArray("文本<br>2.0\u00A0KiB");
    // A narrow card breaks after the dot or between the date and the time, never inside either.
    const QDateTime moment(QDate(2026, 7, 1), QTime(9, 30), Qt::UTC);
    // 744755 / 1024 is 727.299…, shown to one decimal as 727.3. The date and time are in local
    // time, joined by a plain space so that is where the line can break.
    QTest::newRow("a size and a date") << int(Presence::Present) << qint64(744755) << moment
                                       << "文本<br>727.3\u00A0KiB\u00A0· <time>" + moment.toLocalTime().toString("yyyy-MM-dd").toLatin1()
                                              + "</time> " + moment.toLocalTime().toString("HH:mm").toLatin1();
    QTest::newRow("bytes up to a KiB") << int(Presence::Present) << qint64(1023) << QDateTime() << QByteArray("文本<br>1023\u00A0B");
    // 1280 / 1024 is exactly 1.25, and that tie is shown as 1.3.
    QTest::newRow("a tie rounded up") << int(Presence::Present) << qint64(1280) << QDateTime() << QByteArray("文本<br>1.3\u00A0KiB");
    // 1048575 / 1024 is 1023.999…, which rounds to 1024.0 and stays in KiB instead of moving up to
    // MiB.
    QTest::newRow("rounded up to the next unit's worth") << int(Presence::Present) << qint64(1048575) << QDateTime()
                                                         << QByteArray("文本<br>1024.0\u00A0KiB");
    // 3 << 60 bytes is 3 × 1024 PiB, so the largest unit shows 3072.0.
    QTest::newRow("past the largest unit") << int(Presence::Present) << (qint64(3) << 60) << QDateTime()
                                           << QByteArray("文本<br>3072.0\u00A0PiB");
    // The expected text uses the same format, so this row checks that the card writes such a year
    // as Qt formats it.
    const QDateTime early(QDate(987, 6, 5), QTime(4, 3), Qt::UTC);
    QTest::newRow("a year of three digits") << int(Presence::Present) << qint64(0) << early
                                            << "文本<br>0\u00A0B\u00A0· <time>" + early.toLocalTime().toString("yyyy-MM-dd").toLatin1()
                                                   + "</time> " + early.toLocalTime().toString("HH:mm").toLatin1();
    QTest::newRow("a file that is there but cannot be read is not missing")
        << int(Presence::Unreadable) << qint64(2048) << QDateTime() << QByteArray("<b>文件无法读取</b><br>文本");
    QTest::newRow("a file that is gone") << int(Presence::Missing) << qint64(-1) << QDateTime() << QByteArray("<b>文件不存在</b><br>文本");
    // A size of -1 means no size is known, so the card shows the kind alone.
    QTest::newRow("a pipe or a folder has no size, not 0 B") << int(Presence::Present) << qint64(-1) << QDateTime() << QByteArray("文本");
}

void TestModernPage::cardsSayWhatIsKnown()
{
    QFETCH(int, presence);
    QFETCH(qint64, size);
    QFETCH(QDateTime, modified);
    QFETCH(QByteArray, card);
    PageDocument request;
    request.entries = {QStringLiteral("/srv/a.txt")};
    // The row's presence travels as an int through the data table and is cast back here.
    const QList<EntryDetails> details = {EntryDetails{.kindText = QStringLiteral("文本"), .size = size, .modified = modified,
                                    .presence = EntryDetails::Presence(presence)}};
    const QByteArray page = ModernPage::render(request, details, QStringLiteral("/srv"));
    QVERIFY2(page.contains("<p>" + card + "</p>"), page.mid(page.indexOf("<li")).left(300));
    // Only cards of entries that are not present carry class m.
    QCOMPARE(page.contains("<li class=m"), EntryDetails::Presence(presence) != EntryDetails::Presence::Present);
}

void TestModernPage::ownLookUntilColoursOrFontsAreChosen_data()
{
    QTest::addColumn<PageStyle>("style");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QByteArray>("chosen"); // the values written over the own look's
    // Gives a default style with one change applied to it.
    const auto changed = [](auto change) {
        PageStyle style;
        change(style);
        return style;
    };
    // Rows with an empty chosen value must leave the own look without a :root line after it.
    QTest::newRow("as every run starts") << PageStyle() << defaultColumnText << QByteArray();
    QTest::newRow("a title is no look") << changed([](PageStyle &s) { s.titleText = QStringLiteral("假期"); })
                                        << defaultColumnText << QByteArray();
    QTest::newRow("full captions are no look") << changed([](PageStyle &s) { s.shortCaptions = false; })
                                               << defaultColumnText << QByteArray();
    QTest::newRow("page background") << changed([](PageStyle &s) { s.look.pageBackground = 0x00FFFFFF; })
                                     << defaultColumnText << QByteArray("--page-background:#FFFFFF;");
    QTest::newRow("title colour") << changed([](PageStyle &s) { s.look.titleColour = 0x00563412; }) << defaultColumnText
                                  << QByteArray("--title-colour:#123456;");
    // 0x00FFFFFE is written #FEFFFF, red taken from the low byte, and 0 is #000000.
    QTest::newRow("card background and text") << changed([](PageStyle &s) {
        s.look.tableBackground = 0x00FFFFFE;
        s.look.cellColour = 0;
    }) << defaultColumnText << QByteArray("--table-background:#FEFFFF;--cell-colour:#000000;");
    QTest::newRow("border colour") << changed([](PageStyle &s) { s.look.borderColour = 0; }) << defaultColumnText
                                   << QByteArray("--border-colour:#000000;");
    QTest::newRow("title face") << changed([](PageStyle &s) { s.look.titleFace = QStringLiteral("宋体"); })
                                << defaultColumnText << QByteArray("--title-font:'宋体',serif;");
    QTest::newRow("card size") << changed([](PageStyle &s) { s.look.cellSize = 9; }) << defaultColumnText
                               << QByteArray("--cell-size:9pt;");
    // A column count of 4 writes the count and a minimum card width together.
    QTest::newRow("a column count") << PageStyle() << QStringLiteral("4")
                                    << QByteArray("--columns:4;--card-min:9.5rem;");
}

// The own look is light and dark in the system's face; each chosen colour, font and the column count
// is written over its own value only. Either way the policy's hash is of the style as written.
void TestModernPage::ownLookUntilColoursOrFontsAreChosen()
{
    QFETCH(PageStyle, style);
    QFETCH(QString, columns);
    QFETCH(QByteArray, chosen);
    PageDocument request;
    request.style = style;
    request.columnText = columns;
    request.entries = {inSrv("a.txt")};
    const QByteArray page = ModernPage::render(request, {}, srvFolder);
    const QByteArray sheet = between(page, "<style>", "</style>");
    QVERIFY(sheet.contains("@media (prefers-color-scheme: dark)"));
    QVERIFY(sheet.contains("system-ui"));
    // The override line is the one after the closing brace of the last prefers-color-scheme block.
    const qsizetype own = sheet.indexOf("\n}\n", sheet.lastIndexOf("prefers-color-scheme")) + 3;
    const QByteArray after = sheet.mid(own, sheet.indexOf('\n', own) - own);
    if (chosen.isEmpty())
        QVERIFY2(!after.startsWith(":root{"), after.constData());
    else
        QCOMPARE(after, ":root{" + chosen + "}");
    // The page's style-src must list the SHA-256 of the sheet as written, so any change to the
    // sheet's text changes the policy too.
    const QByteArray hash = QCryptographicHash::hash(sheet, QCryptographicHash::Sha256).toBase64();
    QVERIFY(between(page, "style-src ", ";").contains(hash));
}

// The settings keep the colours and fonts the window had, so that it shows them again.
void TestModernPage::ownLookReopensAsTheStartStyle()
{
    PageDocument request;
    request.style.titleText = QStringLiteral("假期");
    request.entries = {inSrv("a.txt")};
    QString whyNot;
    const std::optional<PageDocument> reopened =
        ModernPage::read(ModernPage::render(request, {}, srvFolder), srvFolder, &whyNot);
    QVERIFY2(reopened, qPrintable(whyNot));
    // The reopened look equals a default PageLook, the start style, while the title still comes
    // back.
    QVERIFY(reopened->style.look == PageLook());
    QCOMPARE(reopened->style.titleText, request.style.titleText);
}

void TestModernPage::hasNoFooter()
{
    PageDocument request;
    request.entries = {inSrv("a.txt")};
    const QByteArray page = ModernPage::render(request, {}, srvFolder);
    QVERIFY(!page.contains("<footer"));
    QVERIFY(!page.contains("mailto:"));
}

// Written with a footer and cards of the earlier markup, in the start style, linked relatively.
// Cards and the settings' entries are written in blocks on several threads: more entries than one
// round of blocks holds still come out in the list's order, in lists of 840 each.
void TestModernPage::manyCardsKeepTheirOrder()
{
    // 60000 entries need many blocks and more than one round of them, so the order is checked
    // across rounds.
    constexpr int count = 60000;
    PageDocument request;
    request.columnText = QStringLiteral("7");
    QList<EntryDetails> details;
    for (int i = 0; i < count; ++i) {
        request.entries << inSrv(QStringLiteral("%1.txt").arg(i));
        // Each detail's size is its index, so each card's data-s shows which detail it was paired
        // with.
        details << EntryDetails{.size = i, .presence = EntryDetails::Presence::Present};
    }
    const QByteArray page = ModernPage::render(request, details, srvFolder);
    const QByteArray cards = between(page, "<ol>", "<script");
    qsizetype at = 0;
    for (int i = 0; i < count; ++i) {
        // Each search starts where the last card was found, so finding them all in turn proves
        // their order.
        at = cards.indexOf("<li data-s=" + QByteArray::number(i) + "><a dir=auto href='" + QByteArray::number(i) + ".txt'>", at);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("card %1").arg(i)));
    }
    // Lists hold 840 cards each: 59999 / 840 gives 71 joins, so 72 lists, the last of them with
    // 360 cards.
    QCOMPARE(cards.count("</ol>\n<ol>\n"), (count - 1) / 840);
    const QJsonArray entries = QJsonDocument::fromJson(settingsBlock(page)).object().value("entries").toArray();
    QCOMPARE(entries.size(), count);
    for (int i = 0; i < count; ++i)
        QCOMPARE(entries.at(i).toString(), QString::number(i) + QStringLiteral(".txt"));
}

// Blocks are rendered a few at a time, the next few while the last are written: in memory or
// streamed a chunk at a time, one block a card, they follow each other in order.
void TestModernPage::blocksFollowEachOtherAcrossWaves_data()
{
    QTest::addColumn<bool>("streamed");
    QTest::newRow("in memory") << false;
    QTest::newRow("streamed") << true;
}

void TestModernPage::blocksFollowEachOtherAcrossWaves()
{
    QFETCH(bool, streamed);
    constexpr int count = 5000;
    const QByteArray filler(300, 'x'); // past a chunk in all
    QByteArray expected;
    for (int i = 0; i < count; ++i)
        expected += QByteArray::number(i) + filler;
    QBuffer device;
    QVERIFY(device.open(QIODevice::WriteOnly));
    // With a device the bytes go out as they are made; with nullptr they stay in memory for
    // take().
    PageBytes bytes("UTF-8", 0, streamed ? &device : nullptr);
    // One card per block: the callback fills the entries from first up to end, and the blocks must
    // come out in index order.
    bytes.appendInBlocks(count, 1, [&filler](PageBytes &block, qsizetype first, qsizetype end) {
        for (qsizetype i = first; i < end; ++i)
            block.appendNumber(i) << filler;
    });
    if (streamed)
        QVERIFY(bytes.flush());
    QCOMPARE(streamed ? device.data() : bytes.take(), expected);
}

void TestModernPage::readsAPageOfThePreviousVersion()
{
    // A page of the earlier version, kept as a resource, with its footer.
    QFile file(QStringLiteral(":/page/earlier/modern-with-footer.html"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains("<footer>"));
    QString whyNot;
    const std::optional<PageDocument> page = ModernPage::read(bytes, srvFolder, &whyNot);
    QVERIFY2(page, qPrintable(whyNot));
    QCOMPARE(page->format, PageFormat::Modern);
    QVERIFY(page->style.look == PageLook());
    // The last entry is read back under the page's folder, compared with forward separators on
    // both sides.
    QCOMPARE(page->entries.size(), 26);
    QCOMPARE(QDir::fromNativeSeparators(page->entries.constLast()), QDir::fromNativeSeparators(inSrv("files/gone.txt")));
}

void TestModernPage::thumbnailAndCaptionAreOneLink()
{
    PageDocument request;
    request.entries = {inSrv("a.png"), inSrv("b.txt")};
    const QList<EntryDetails> details = {
        EntryDetails{.thumbnail = QByteArray("png"), .thumbnailType = QByteArray("image/png"),
                     .thumbnailSize = QSize(8, 8)},
        EntryDetails{}};
    const QByteArray page = ModernPage::render(request, details, srvFolder);
    // The thumbnail is embedded as a base64 data URL at half its pixel size, 8 becoming 4, inside
    // the same link as the caption.
    QVERIFY2(page.contains("'><img src=\"data:image/png;base64,cG5n\" width=4 height=4 alt=\"\">a</a><p>"),
             page.mid(page.indexOf("<li")).left(300));
    // An entry with no thumbnail shows the file symbol in the same link.
    QVERIFY2(page.contains("'><svg><use href=\"#k-file\"/></svg>b</a><p>"),
             page.mid(page.indexOf("<li")).left(300));
}

// Folders are shown as the links lead, with a chance to break after each "/".
void TestModernPage::sameCaptionsShowTheirFolders()
{
    PageDocument request;
    request.entries = {inSrv("x/a/b.txt"), inSrv("y/a/b.txt"), inSrv("c.txt")};
    const QByteArray page = ModernPage::render(request, {}, srvFolder);
    // Both captions are b, so each shows its folders relative to the page in small text; c is
    // unique and shows none.
    QVERIFY2(page.contains(">b<small>x/<wbr>a/</small></a>"), page.mid(page.indexOf("<li")).left(600));
    QVERIFY(page.contains(">b<small>y/<wbr>a/</small></a>"));
    QVERIFY(page.contains(">c</a>"));
    request.style.shortCaptions = false;
    // Full captions turn the folder hint off.
    QVERIFY(!ModernPage::render(request, {}, srvFolder).contains("<small>"));
}

// A line may break after a hyphen, never before one.
void TestModernPage::hyphenStaysWithTheLetterBefore()
{
    PageDocument request;
    request.entries = {inSrv("LiberationSerif-Regular.ttf"), inSrv("-a-\U0001F600-b.txt")};
    const QByteArray page = ModernPage::render(request, {}, srvFolder);
    // The letter before each hyphen goes with it into a span of class j, and the break opportunity
    // follows the hyphen.
    QVERIFY2(page.contains(">LiberationSeri<span class=j>f-</span><wbr>Regular</a>"), page.mid(page.indexOf("<li")).left(600));
    // A leading hyphen has no letter before it and stays alone; an emoji before a hyphen is kept
    // whole in the span like any letter.
    QVERIFY2(page.contains(">-<wbr><span class=j>a-</span><wbr><span class=j>\U0001F600-</span><wbr>b</a>"),
             page.mid(page.indexOf("<li")).left(600));
}

// Cards of files that are there and the browser may show say their kind, for the viewer; the
// policy lets the viewer show files of the page's folder and of the machine, and nothing else.
void TestModernPage::picturesVideosAndSoundsOpenInTheViewer()
{
    using Kind = EntryDetails::Kind;
    using Presence = EntryDetails::Presence;
    PageDocument request;
    request.entries = {inSrv("a.png"), inSrv("b.mp4"), inSrv("c.ogg"), inSrv("d.txt"), inSrv("e.png")};
    const QList<EntryDetails> details = {EntryDetails{.presence = Presence::Present, .kind = Kind::Image},
                                         EntryDetails{.presence = Presence::Present, .kind = Kind::Video},
                                         EntryDetails{.presence = Presence::Present, .kind = Kind::Audio},
                                         EntryDetails{.presence = Presence::Present, .kind = Kind::Text},
                                         EntryDetails{.presence = Presence::Missing, .kind = Kind::Image}};
    const QByteArray page = ModernPage::render(request, details, srvFolder);
    // Present images, videos and sounds get data-k; a present text file gets no kind, and a
    // missing image gets class m and no kind.
    QVERIFY(page.contains("<li data-k=image><a dir=auto href='a.png'>"));
    QVERIFY(page.contains("<li data-k=video><a dir=auto href='b.mp4'>"));
    QVERIFY(page.contains("<li data-k=audio><a dir=auto href='c.ogg'>"));
    QVERIFY(page.contains("<li><a dir=auto href='d.txt'>"));
    QVERIFY(page.contains("<li class=m><a dir=auto href='e.png'>"));
    // The policy's img-src and media-src allow data URLs, the page's own origin and file URLs.
    QVERIFY(page.contains("; img-src data: 'self' file:; media-src 'self' file:; style-src 'sha256-"));
}

QTEST_GUILESS_MAIN(TestModernPage)
#include "tst_modernpage.moc"
