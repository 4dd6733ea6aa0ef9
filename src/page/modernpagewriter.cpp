#include "modernpage.h"

#include "columnnumber.h"
#include "system/filenamebytes.h"
#include "htmlescape.h"
#include "identity/programidentity.h"
#include "system/localpaths.h"
#include "modernpageformat.h"
#include "modernpagewords.h"
#include "namesakes.h"
#include "pagebytes.h"
#include "savepage.h"
#include "pathtext.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>

#include <atomic>
#include <charconv>

namespace {

using namespace ModernPageFormat;

// Cards go into lists of this many each, whole rows at one to eight cards a row. A browser lays out
// and paints only the lists near the screen, so a page of a hundred thousand cards loads about as
// fast as it parses.
constexpr qsizetype cardsPerGroup = 840;

// The cards and the settings' entries are written on all cores, so many to a block.
constexpr qsizetype itemsPerBlock = 2048;

QByteArray resource(const QString &name)
{
    QFile file(QStringLiteral(":/modern/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The page asset %s is missing from the program", qPrintable(name));
    return file.readAll();
}

// The page's own parts, the same in every page.
struct Assets
{
    QByteArray style = resource(QStringLiteral("page.css"));
    QByteArray script = '\n' + resource(QStringLiteral("page.js")); // the script element's whole text
    QByteArray icons = resource(QStringLiteral("icons.svg")).trimmed(); // a symbol for each kind
    QByteArray ownLook = resource(QStringLiteral("ownlook.css"));
};

const Assets &assets()
{
    static const Assets loaded;
    return loaded;
}

QByteArray colourText(ColourValue colour)
{
    return '#' + bgr2rgb(colour).toLatin1();
}

// A point size as the window holds it, in the fewest digits that read back as the same float.
QByteArray sizeText(float size)
{
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, size);
    return QByteArray(digits, result.ptr - digits);
}

const char *linkStyleName(LinkStyle links)
{
    for (const auto &[style, name] : linkStyleNames) {
        if (style == links)
            return name;
    }
    Q_UNREACHABLE();
}

// Where each card's link leads, seen from the page's folder: a path relative to it, or a full one.
class LinkTargets
{
public:
    struct Target
    {
        QString path;
        bool relative = false;
    };

    LinkTargets(LinkStyle style, const QString &pageFolder)
        : m_style(style)
        , m_folder(pageFolder)
        , m_inside(fpath(pageFolder))
    {
        // QDir works out its full path the first time it needs it and keeps it; worked out here,
        // before cards are written on several threads, it is only read from then on.
        m_folder.absolutePath();
    }

    // Addresses separate with "/": a Windows entry "C:\\Docs\\a.txt" leads to "C:/Docs/a.txt".
    Target of(const QString &entry) const
    {
        const bool inside = entry.startsWith(m_inside, localPathCase);
        if (m_style == LinkStyle::Absolute || (m_style == LinkStyle::FormatDefault && !inside))
            return full(entry);
        if (inside)
            return {QDir::fromNativeSeparators(entry.mid(m_inside.size())), true};
        // A file on another Windows drive or share has no path from the page's folder: QDir gives its full one.
        const QString relative = m_folder.relativeFilePath(entry);
        if (isAbsoluteLocalPath(relative))
            return full(entry);
        return {QDir::fromNativeSeparators(relative), true};
    }

    static void write(PageBytes &page, const Target &target)
    {
        if (!target.relative) {
            // A Windows path starts with its drive, "file:///C:/Docs/a.txt", or its share's server,
            // "file://server/share/a.txt".
            if (!target.path.startsWith(QLatin1Char('/')))
                page << "file:///";
            else
                page << (isSharePath(target.path) ? "file:" : "file://");
            page.appendHref(target.path);
            return;
        }
        page.appendHref(relativeLinkPath(target.path));
    }

private:
    Target full(const QString &entry) const
    {
        // A full Unix path is its own address path; QDir would take it apart to find so, for
        // each card and again for the settings.
        if (QDir::separator() == u'/' && entry.startsWith(u'/'))
            return {entry, false};
        return {QDir::fromNativeSeparators(m_folder.absoluteFilePath(entry)), false};
    }

    LinkStyle m_style;
    QDir m_folder;
    QString m_inside;
};

// A size in readable units, one decimal from KiB up, the unit held to its number by a no-break space.
void writeReadableSize(PageBytes &page, qint64 bytes)
{
    if (bytes < 1024) {
        page.appendNumber(bytes) << "\xC2\xA0" "B";
        return;
    }
    static constexpr const char *units[] = {"\xC2\xA0KiB", "\xC2\xA0MiB", "\xC2\xA0GiB", "\xC2\xA0TiB", "\xC2\xA0PiB"};
    double value = double(bytes) / 1024;
    int unit = 0;
    while (value >= 1024 && unit + 1 < int(std::size(units))) {
        value /= 1024;
        ++unit;
    }
    // Qt's digits, which round a tie up ("1.3 KiB" for 1280 bytes), where printf's round it to even.
    page << QByteArray::number(value, 'f', 1) << units[unit];
}

// number in at least width digits, zeros in front, as printf's "%0*d" writes it.
char *writeZeroPadded(char *out, int number, int width)
{
    if (number < 0) {
        *out++ = '-';
        return writeZeroPadded(out, -number, width - 1);
    }
    char digits[16];
    const qsizetype length = std::to_chars(digits, digits + sizeof digits, number).ptr - digits;
    for (qsizetype i = length; i < width; ++i)
        *out++ = '0';
    return std::copy(digits, digits + length, out);
}

// Local dates and times, the same in every locale: 2026-07-01 09:30. The system's conversion
// reads the time zone file again for every moment, so the offset from UTC is kept per quarter hour,
// the finest step at which any zone changes it.
class LocalDates
{
public:
    // The date as "<time>2026-07-01</time>", then the time, " 09:30".
    void write(PageBytes &page, const QDateTime &moment)
    {
        const qint64 seconds = moment.toSecsSinceEpoch();
        const qint64 quarter = seconds / 900;
        auto offset = m_offsets.constFind(quarter);
        if (offset == m_offsets.cend())
            offset = m_offsets.insert(quarter, moment.toLocalTime().offsetFromUtc());
        const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds + *offset, Qt::UTC);
        const QDate date = local.date();
        const QTime time = local.time();
        char day[32];
        char *dayEnd = writeZeroPadded(day, date.year(), 4);
        *dayEnd++ = '-';
        dayEnd = writeZeroPadded(dayEnd, date.month(), 2);
        *dayEnd++ = '-';
        dayEnd = writeZeroPadded(dayEnd, date.day(), 2);
        char clock[16];
        char *clockEnd = writeZeroPadded(clock, time.hour(), 2);
        *clockEnd++ = ':';
        clockEnd = writeZeroPadded(clockEnd, time.minute(), 2);
        page << "<time>" << QByteArrayView(day, dayEnd - day) << "</time> " << QByteArrayView(clock, clockEnd - clock);
    }

private:
    QHash<qint64, int> m_offsets;
};

// The style element's whole text: the page's own look, then the colours and fonts that were chosen,
// each in place of its own part of that look, then the layout and the style sheet. A column count is
// written only where one was chosen; without it cards are as many a row as fit at their own width.
QByteArray styleText(const PageDocument &document, qsizetype columns)
{
    const PageLook &look = document.style.look;
    const PageLook start;
    QByteArray chosen;
    const auto colour = [&](const char *name, ColourValue value, ColourValue startValue) {
        if (value != startValue)
            chosen += QByteArray(name) + ':' + colourText(value) + ';';
    };
    colour("--page-background", look.pageBackground, start.pageBackground);
    colour("--title-colour", look.titleColour, start.titleColour);
    colour("--table-background", look.tableBackground, start.tableBackground);
    colour("--border-colour", look.borderColour, start.borderColour);
    colour("--cell-colour", look.cellColour, start.cellColour);
    const auto font = [&](const char *name, const QString &face, const QString &startFace, const char *generic) {
        if (face != startFace)
            chosen += QByteArray(name) + ':' + cssString(face).toUtf8() + ',' + generic + ';';
    };
    font("--title-font", look.titleFace, start.titleFace, "serif");
    font("--cell-font", look.cellFace, start.cellFace, "sans-serif");
    const auto size = [&](const char *name, float value, float startValue) {
        if (value != startValue)
            chosen += QByteArray(name) + ':' + sizeText(value) + "pt;";
    };
    size("--title-size", look.titleSize, start.titleSize);
    size("--cell-size", look.cellSize, start.cellSize);
    if (document.columnText.trimmed() != defaultColumnText)
        chosen += "--columns:" + QByteArray::number(columns) + ";--card-min:9.5rem;";
    return '\n' + assets().ownLook + (chosen.isEmpty() ? QByteArray() : ":root{" + chosen + "}\n") + assets().style;
}

// The browser runs and applies only the page's own script and style, known by their hashes, and
// shows only the images the page holds and, in its viewer, the files it links beside it or on the
// machine: text that found its way into the page can neither run anything nor fetch from elsewhere.
QByteArray contentSecurityPolicy(QByteArrayView style, QByteArrayView script)
{
    const auto source = [](QByteArrayView text) {
        return "'sha256-" + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toBase64() + "'";
    };
    return "default-src 'none'; img-src data: 'self' file:; media-src 'self' file:; style-src " + source(style)
           + "; script-src " + source(script) + "; base-uri 'none'; form-action 'none'";
}


void writeVisual(PageBytes &page, const EntryDetails &details)
{
    if (details.thumbnail.isEmpty()) {
        page << "<svg><use href=\"#k-" << kindName(details.kind) << "\"/></svg>";
        return;
    }
    page << "<img src=\"data:" << details.thumbnailType << ";base64," << details.thumbnail.toBase64() << "\" width=";
    page.appendNumber(details.thumbnailSize.width() / 2) << " height=";
    page.appendNumber(details.thumbnailSize.height() / 2) << " alt=\"\">";
}

// The link's caption: the short name, or the path as the link leads to it, so that a page with
// relative links shows no more of the writer's folders than its links do. A name of blanks alone
// shows them between quotes, so that the link has something to see and to name it by.
QString visibleCaption(const QString &entry, const LinkTargets::Target &target, bool shortCaptions)
{
    const QString caption = elementTextInTrueOrder(shortCaptions ? onlyname(entry, true) : target.path);
    if (!caption.trimmed().isEmpty())
        return caption;
    return QChar(u'“') + QString(caption.size(), QChar::Nbsp) + QChar(u'”');
}

// Writes element text with a chance to break the line after each separator of a path or a name and
// around the markers that stand for controls of bidirectional text, so that a caption too long for
// its card wraps there rather than in the middle of a word. A hyphen is kept to the letter before it
// (class j), so that a line never starts with one.
void writeWithPathBreaks(PageBytes &page, QStringView text)
{
    // Where a line may break at the character c, at index i: before it, after it, or nowhere (-1).
    const auto breakAt = [](char16_t c, qsizetype i) -> qsizetype {
        switch (c) {
        case u'\u27E8':
            return i;
        case u'/':
        case u'\\':
        case u'_':
        case u'-':
        case u'.':
        case u'\u27E9':
            return i + 1;
        default:
            return -1;
        }
    };
    qsizetype written = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype end = breakAt(text[i].unicode(), i);
        if (end <= written || end >= text.size())
            continue;
        if (text[i] == u'-' && i > written) {
            const qsizetype letter = i - 1 > written && text[i - 1].isLowSurrogate() ? i - 2 : i - 1;
            page << text.sliced(written, letter - written) << "<span class=j>" << text.sliced(letter, end - letter)
                 << "</span><wbr>";
        } else {
            page << text.sliced(written, end - written) << "<wbr>";
        }
        written = end;
    }
    page << text.sliced(written);
}

// What every card of a page shares.
struct CardContext
{
    const LinkTargets &links;
    const QHash<qsizetype, QString> folderHints; // by the card's index
    QByteArray missing;    // the bold words of a card whose file is gone
    QByteArray unreadable; // and of one whose file is there but cannot be read
    bool shortCaptions;
};

// The size and the date, those that are known: a folder, a pipe or a device has no size. Neither a
// size nor a date is broken across lines (the style sheet keeps a <time> whole); a narrow card
// breaks between them, the dot staying with the size, or between the date and the time.
void writeFacts(PageBytes &page, const EntryDetails &details, LocalDates &dates)
{
    const char *separator = "<br>";
    if (details.size >= 0) {
        writeReadableSize(page << separator, details.size);
        separator = "\xC2\xA0\xC2\xB7 ";
    }
    if (details.modified.isValid())
        dates.write(page << separator, details.modified);
}

// A card: the thumbnail and the caption, one link to the file, with the end of the file's folder
// where another card shows the same caption; then what the file is.
void writeCard(PageBytes &page, qsizetype index, const QString &entry, const EntryDetails &details,
               const CardContext &context, LocalDates &dates)
{
    using Presence = EntryDetails::Presence;
    page << "<li";
    if (details.presence != Presence::Present)
        page << " class=m";
    if (details.size >= 0)
        (page << " data-s=").appendNumber(details.size);
    if (details.modified.isValid())
        (page << " data-t=").appendNumber(details.modified.toSecsSinceEpoch());
    // A picture, a video or a sound that is there opens in the page's viewer.
    if (details.presence == Presence::Present
        && (details.kind == EntryDetails::Kind::Image || details.kind == EntryDetails::Kind::Video
            || details.kind == EntryDetails::Kind::Audio))
        page << " data-k=" << kindName(details.kind);
    // The caption takes its direction from its own first letter, apart from the page's: a name in a
    // right-to-left script reads from the right, its neutral characters where that script puts them.
    const LinkTargets::Target target = context.links.of(entry);
    page << "><a dir=auto href='";
    LinkTargets::write(page, target);
    page << "'>";
    writeVisual(page, details);
    writeWithPathBreaks(page, visibleCaption(entry, target, context.shortCaptions));
    const auto hint = context.folderHints.constFind(index);
    if (hint != context.folderHints.cend()) {
        page << "<small>";
        writeWithPathBreaks(page, elementTextInTrueOrder(*hint));
        page << "</small>";
    }
    page << "</a><p>";
    if (details.presence != Presence::Present)
        page << (details.presence == Presence::Missing ? context.missing : context.unreadable) << "<br>";
    page << QStringView(elementText(details.kindText));
    if (details.presence == Presence::Present)
        writeFacts(page, details, dates);
    page << "</p></li>\n";
}

// A word of the page in bold, as cards that cannot be opened lead with it.
QByteArray boldWord(const char *word)
{
    return "<b>" + elementText(ModernPageWords::text(word)).toUtf8() + "</b>";
}


// The cards in lists of cardsPerGroup each; false when details they wait for never arrive.
bool writeCards(PageBytes &page, const PageDocument &document, const ArrivingDetails &details,
                const LinkTargets &links)
{
    const QStringList &entries = document.entries;
    const bool shortCaptions = document.style.shortCaptions;
    // A full caption is the path itself: only the same file listed twice shows the same one.
    const QHash<qsizetype, QString> folderHints =
        !shortCaptions ? QHash<qsizetype, QString>()
                       : Namesakes::folderHints(
                             entries.size(), [&](qsizetype i) { return onlyname(entries.at(i), true); },
                             [&](qsizetype i) { return links.of(entries.at(i)).path; });
    const CardContext context{links, folderHints, boldWord(ModernPageWords::missing),
                              boldWord(ModernPageWords::unreadable), shortCaptions};
    const EntryDetails unknown{.presence = EntryDetails::Presence::Present};
    std::atomic<bool> givenUp = false;
    // A block waits here on a thread of the background pool for details that the gatherer's workers
    // bring. They cannot deadlock: those workers run on a pool of the gatherer's own, which no
    // waiting block holds a thread of.
    page.appendInBlocks(entries.size(), itemsPerBlock, [&](PageBytes &block, qsizetype first, qsizetype end) {
        if (givenUp || !details.waitFor(std::min(end, details.size()))) {
            givenUp = true;
            return;
        }
        LocalDates dates;
        for (qsizetype i = first; i < end; ++i) {
            if (i % cardsPerGroup == 0)
                block << (i == 0 ? "<ol>\n" : "</ol>\n<ol>\n");
            writeCard(block, i, entries.at(i), i < details.size() ? details.at(i) : unknown, context, dates);
        }
    });
    if (!entries.isEmpty())
        page << "</ol>\n";
    return !givenUp;
}

// One setting: its key and its value, after the settings before it.
void writeKey(PageBytes &page, const char *key)
{
    page << ",\"" << key << "\":";
}

void writeColour(PageBytes &page, const char *key, ColourValue colour)
{
    writeKey(page, key);
    page << "\"" << colourText(colour) << "\"";
}

void writeFont(PageBytes &page, const char *key, const QString &face, float size)
{
    writeKey(page, key);
    page << "{\"" << Key::fontFace << "\":" << QStringView(scriptJsonString(face)) << ",\"" << Key::fontSize
         << "\":" << sizeText(size) << "}";
}

// The settings the page was made from, for a reader that opens it again. Entries are the
// percent-encoded bytes of their paths as the cards link them, relative where the links are, so
// that names that are not UTF-8 come back whole and a page that moved with its files finds them.
void writeSettings(PageBytes &page, const PageDocument &document, const LinkTargets &links, qsizetype columns)
{
    const PageStyle &style = document.style;
    page << settingsStart << "{\"" << Key::format << "\":\"" << formatName << "\"";
    writeKey(page, Key::version);
    page << QByteArray::number(version);
    writeKey(page, Key::title);
    page << QStringView(scriptJsonString(style.titleText));
    writeKey(page, Key::columns);
    page << QByteArray::number(columns);
    const PageLook &look = style.look;
    writeColour(page, Key::pageBackground, look.pageBackground);
    writeColour(page, Key::titleColour, look.titleColour);
    writeColour(page, Key::tableBackground, look.tableBackground);
    writeColour(page, Key::borderColour, look.borderColour);
    writeColour(page, Key::cellColour, look.cellColour);
    writeFont(page, Key::titleFont, look.titleFace, look.titleSize);
    writeFont(page, Key::cellFont, look.cellFace, look.cellSize);
    writeKey(page, Key::shortCaptions);
    page << (style.shortCaptions ? "true" : "false");
    writeKey(page, Key::links);
    page << "\"" << linkStyleName(document.links) << "\"";
    writeKey(page, Key::entries);
    page << "[";
    const QStringList &entries = document.entries;
    page.appendInBlocks(entries.size(), itemsPerBlock, [&](PageBytes &block, qsizetype first, qsizetype end) {
        for (qsizetype i = first; i < end; ++i) {
            block << (i == 0 ? "\n\"" : ",\n\"");
            block.appendPercentEncodedName(links.of(entries.at(i)).path) << "\"";
        }
    });
    page << "]}" << settingsEnd << "\n";
}

// A word of the page in the interface's language, as element text.
std::function<void(PageBytes &)> word(const char *text)
{
    return [text](PageBytes &page) { page << QStringView(elementText(ModernPageWords::text(text))); };
}

// And as the text of an attribute between double quotes.
std::function<void(PageBytes &)> attributeWord(const char *text)
{
    return [text](PageBytes &page) { page << QStringView(attributeText(ModernPageWords::text(text), u'"')); };
}

// The page, false when it was given up for details that never arrive.
bool renderPage(PageBytes &page, const PageDocument &document, const ArrivingDetails &details,
                const QString &pageFolder)
{
    using namespace ModernPageWords;
    const qsizetype columns = document.cellsPerRow().value_or(1);
    const QString &titleText = document.style.titleText;
    const QString title = titleText.trimmed().isEmpty() ? applicationTitle : titleText;
    // The policy's hashes are of the very bytes written, so the style is made before the policy.
    const QByteArray style = styleText(document, columns);
    const LinkTargets links(document.links, pageFolder);
    bool cardsWritten = false;
    pageTemplate().write(page, {
        {"language", attributeWord(language)},
        {"policy", [&](PageBytes &p) { p << contentSecurityPolicy(style, assets().script); }},
        {"generator", [](PageBytes &p) { p << QStringView(attributeText(applicationTitle, u'"')); }},
        {"title", [&](PageBytes &p) { p << QStringView(elementText(title)); }},
        {"style", [&](PageBytes &p) { p << style; }},
        {"icons", [](PageBytes &p) { p << assets().icons; }},
        {"heading", [&](PageBytes &p) {
             if (!titleText.trimmed().isEmpty())
                 p << "<h1>" << QStringView(elementText(titleText)) << "</h1>\n";
         }},
        {"search", word(search)},
        {"sort", word(sort)},
        {"listOrder", word(listOrder)},
        {"byName", word(byName)},
        {"bySize", word(bySize)},
        {"byDate", word(byDate)},
        {"count", attributeWord(count)},
        {"openFile", word(openFile)},
        {"previous", attributeWord(previousCard)},
        {"next", attributeWord(nextCard)},
        {"close", attributeWord(closeViewer)},
        {"cards", [&](PageBytes &p) { cardsWritten = writeCards(p, document, details, links); }},
        {settingsSlot, [&](PageBytes &p) {
             if (cardsWritten)
                 writeSettings(p, document, links, columns);
         }},
        {scriptSlot, [](PageBytes &p) { p << assets().script; }},
    });
    // Asked once more before the page takes its name: details may be given up to the last.
    return cardsWritten && details.waitFor(details.size());
}

} // namespace

QByteArray ModernPage::render(const PageDocument &document, const EntryDetailsList &details,
                              const QString &pageFolder)
{
    PageBytes page(encoding, 16 * 1024 + 300 * document.entries.size());
    renderPage(page, document, details, absoluteCleanPath(pageFolder, processCurrentDirectory()));
    return page.take();
}

bool ModernPage::write(const QString &fileName, const PageDocument &document, const ArrivingDetails &details,
                       QString *errorMessage)
{
    const PageFolder folder = pageFolderOf(fileName);
    PageDocument seen = document;
    if (document.links != LinkStyle::Absolute)
        seen.entries = folder.seen(document.entries);
    return savePage(fileName, encoding, errorMessage,
                    [&](PageBytes &page) { return renderPage(page, seen, details, folder.real); });
}
