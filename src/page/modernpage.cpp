#include "modernpage.h"

#include "columnnumber.h"
#include "filenamebytes.h"
#include "htmlescape.h"
#include "localpaths.h"
#include "modernpagewords.h"
#include "pagebytes.h"
#include "pathtext.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <charconv>
#include <cstdio>

namespace {

constexpr const char *pageEncoding = "UTF-8";

// Cards go into lists of this many rows of a wide screen each. A browser lays out and paints only
// the lists on screen, so a page of a hundred thousand cards loads about as fast as it parses.
constexpr qsizetype rowsPerGroup = 60;

QByteArray resource(const QString &name)
{
    QFile file(QStringLiteral(":/modern/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The page asset %s is missing from the program", qPrintable(name));
    return file.readAll();
}

// Each icon file as a symbol that cards refer to by the icon's name.
QByteArray iconSymbols()
{
    static const QRegularExpression svg(QStringLiteral(R"(<svg[^>]*(viewBox="[^"]*")[^>]*>(.*)</svg>)"),
                                        QRegularExpression::DotMatchesEverythingOption);
    QByteArray symbols;
    const QStringList icons = QDir(QStringLiteral(":/modern/icons")).entryList(QDir::Files, QDir::Name);
    for (const QString &icon : icons) {
        const QRegularExpressionMatch match = svg.match(QString::fromUtf8(resource("icons/" + icon)));
        symbols += "<symbol id=\"k-" + QFileInfo(icon).baseName().toUtf8() + "\" " + match.captured(1).toUtf8()
                   + ">" + match.captured(2).trimmed().toUtf8() + "</symbol>";
    }
    return symbols;
}

struct Assets
{
    QByteArray style = resource(QStringLiteral("page.css"));
    QByteArray script = '\n' + resource(QStringLiteral("page.js")); // the script element's whole text
    QByteArray icons = iconSymbols();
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

// A font face as a quoted CSS string, safe inside the style element.
QString cssString(const QString &text)
{
    QString quoted = QStringLiteral("'");
    for (const QChar c : text) {
        if (c == QLatin1Char('\'') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('<') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            quoted += QStringLiteral("\\%1 ").arg(c.unicode(), 0, 16);
        else
            quoted += c;
    }
    return quoted + QLatin1Char('\'');
}

// A JSON string inside a script element: every "<" escaped, so no text can end the element.
QString jsonString(const QString &text)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('<') || c.unicode() < 0x20)
            quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            quoted += c;
    }
    return quoted + QLatin1Char('"');
}

QLatin1StringView linkStyleName(LinkStyle links)
{
    switch (links) {
    case LinkStyle::Relative:
        return QLatin1StringView("relative");
    case LinkStyle::Absolute:
        return QLatin1StringView("absolute");
    case LinkStyle::Automatic:
        break;
    }
    return QLatin1StringView("auto");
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
    }

    // Addresses separate with "/": a Windows entry "C:\\Docs\\a.txt" leads to "C:/Docs/a.txt".
    Target of(const QString &entry) const
    {
        const bool inside = entry.startsWith(m_inside, localPathCase);
        if (m_style == LinkStyle::Absolute || (m_style == LinkStyle::Automatic && !inside))
            return {QDir::fromNativeSeparators(m_folder.absoluteFilePath(entry)), false};
        return {QDir::fromNativeSeparators(inside ? entry.mid(m_inside.size()) : m_folder.relativeFilePath(entry)), true};
    }

    static void write(PageBytes &page, const Target &target)
    {
        if (!target.relative) {
            // A Windows path starts with its drive: "file:///C:/Docs/a.txt".
            page << (target.path.startsWith(QLatin1Char('/')) ? "file://" : "file:///");
            page.appendHref(target.path);
            return;
        }
        page.appendHref(relativeLinkPath(target.path));
    }

private:
    LinkStyle m_style;
    QDir m_folder;
    QString m_inside;
};

// A size in readable units, one decimal from KiB up.
QByteArray readableSize(qint64 bytes)
{
    if (bytes < 1024)
        return QByteArray::number(bytes) + " B";
    static constexpr const char *units[] = {" KiB", " MiB", " GiB", " TiB", " PiB"};
    double value = double(bytes) / 1024;
    int unit = 0;
    while (value >= 1024 && unit + 1 < int(std::size(units))) {
        value /= 1024;
        ++unit;
    }
    return QByteArray::number(value, 'f', 1) + units[unit];
}

// Local dates and times, the same in every locale: 2026-07-01 09:30. The system's conversion
// reads the time zone file again for every moment, so the offset from UTC is kept per quarter hour,
// the finest step at which any zone changes it.
class LocalDates
{
public:
    QByteArray text(const QDateTime &moment)
    {
        const qint64 seconds = moment.toSecsSinceEpoch();
        const qint64 quarter = seconds / 900;
        auto offset = m_offsets.constFind(quarter);
        if (offset == m_offsets.cend())
            offset = m_offsets.insert(quarter, moment.toLocalTime().offsetFromUtc());
        const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds + *offset, Qt::UTC);
        const QDate date = local.date();
        const QTime time = local.time();
        char text[32];
        const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", date.year(),
                                         date.month(), date.day(), time.hour(), time.minute());
        return QByteArray(text, length);
    }

private:
    QHash<qint64, int> m_offsets;
};

// The style element's whole text: the page's values as custom properties, then the style sheet.
QByteArray styleText(const PageStyle &style, qsizetype columns)
{
    return "\n:root{--page-background:" + colourText(style.pageBackground)
           + ";--title-colour:" + colourText(style.titleColour)
           + ";--table-background:" + colourText(style.tableBackground)
           + ";--border-colour:" + colourText(style.borderColour)
           + ";--cell-colour:" + colourText(style.cellColour)
           + ";--title-font:" + cssString(style.titleFace).toUtf8() + ",serif"
           + ";--title-size:" + sizeText(style.titleSize) + "pt"
           + ";--cell-font:" + cssString(style.cellFace).toUtf8() + ",sans-serif"
           + ";--cell-size:" + sizeText(style.cellSize) + "pt"
           + ";--columns:" + QByteArray::number(columns) + ";--group-rows:" + QByteArray::number(rowsPerGroup)
           + "}\n" + assets().style;
}

// The browser runs and applies only the page's own script and style, known by their hashes, and
// shows only the images the page holds: text that found its way into the page can neither run
// nor fetch anything.
QByteArray contentSecurityPolicy(QByteArrayView style, QByteArrayView script)
{
    const auto source = [](QByteArrayView text) {
        return "'sha256-" + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toBase64() + "'";
    };
    return "default-src 'none'; img-src data:; style-src " + source(style) + "; script-src " + source(script)
           + "; base-uri 'none'; form-action 'none'";
}

void writeHead(PageBytes &page, const PageStyle &style, qsizetype columns, const QString &title,
               const QString &generator)
{
    using namespace ModernPageWords;
    // The policy's hashes are of the very bytes written, so the style is made before the policy.
    const QByteArray styleElementText = styleText(style, columns);
    page << "<!DOCTYPE html>\n<html lang=\"" << QStringView(text(language)) << "\">\n<head>\n"
         << "<meta charset=\"utf-8\">\n"
         << "<meta http-equiv=\"Content-Security-Policy\" content=\""
         << contentSecurityPolicy(styleElementText, assets().script) << "\">\n"
         << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         << "<meta name=\"generator\" content=\"" << QStringView(generator) << "\">\n"
         << "<title>" << QStringView(captionText(title)) << "</title>\n"
         << "<style>" << styleElementText << "</style>\n</head>\n<body>\n"
         << "<svg id=\"icons\" aria-hidden=\"true\">" << assets().icons << "</svg>\n";
}

// The heading and the controls, which stay hidden until the script makes them work.
void writeHeader(PageBytes &page, const QString &title)
{
    using namespace ModernPageWords;
    page << "<header>\n";
    if (!title.trimmed().isEmpty())
        page << "<h1>" << QStringView(captionText(title)) << "</h1>\n";
    page << "<div id=\"controls\" hidden>\n"
         << "<label>" << QStringView(text(search)) << " <input id=\"search\" type=\"search\" autocomplete=\"off\"></label>\n"
         << "<label>" << QStringView(text(sort)) << " <select id=\"sort\">"
         << "<option value=\"list\">" << QStringView(text(listOrder)) << "</option>"
         << "<option value=\"name\">" << QStringView(text(byName)) << "</option>"
         << "<option value=\"size\">" << QStringView(text(bySize)) << "</option>"
         << "<option value=\"date\">" << QStringView(text(byDate)) << "</option></select></label>\n"
         << "<output id=\"count\" data-text=\"" << QStringView(captionText(text(count))) << "\"></output>\n"
         << "</div>\n</header>\n";
}

void writeVisual(PageBytes &page, const EntryDetails &details)
{
    if (details.thumbnail.isEmpty()) {
        page << "<svg><use href=\"#k-" << kindName(details.kind) << "\"/></svg>";
        return;
    }
    page << "<img src=\"data:" << details.thumbnailType << ";base64,"
         << details.thumbnail.toBase64() << "\" width=" << QByteArray::number(details.thumbnailSize.width() / 2)
         << " height=" << QByteArray::number(details.thumbnailSize.height() / 2) << " alt=\"\">";
}

// The link's caption: the short name, or the path as the link leads to it, so that a page with
// relative links shows no more of the writer's folders than its links do. A name of blanks alone
// shows them between quotes, so that the link has something to see and to name it by.
QString visibleCaption(const QString &entry, const LinkTargets::Target &target, bool shortCaptions)
{
    const QString caption = captionTextInTrueOrder(shortCaptions ? onlyname(entry, true) : target.path);
    if (!caption.trimmed().isEmpty())
        return caption;
    return QChar(u'“') + QString(caption.size(), QChar::Nbsp) + QChar(u'”');
}

// What every card of a page shares.
struct CardContext
{
    const LinkTargets &links;
    QByteArray missing;    // the bold words of a card whose file is gone
    QByteArray unreadable; // and of one whose file is there but cannot be read
    bool shortCaptions;
    LocalDates dates;
};

// The size and the date, those that are known: a folder, a pipe or a device has no size.
void writeFacts(PageBytes &page, const EntryDetails &details, LocalDates &dates)
{
    const char *separator = "<br>";
    if (details.size >= 0) {
        page << separator << readableSize(details.size);
        separator = " \xC2\xB7 ";
    }
    if (details.modified.isValid())
        page << separator << dates.text(details.modified);
}

void writeCard(PageBytes &page, const QString &entry, const EntryDetails &details, CardContext &context)
{
    using Presence = EntryDetails::Presence;
    page << "<li";
    if (details.presence != Presence::Present)
        page << " class=m";
    if (details.size >= 0)
        page << " data-s=" << QByteArray::number(details.size);
    if (details.modified.isValid())
        page << " data-t=" << QByteArray::number(details.modified.toSecsSinceEpoch());
    // The caption takes its direction from its own first letter, apart from the page's: a name in a
    // right-to-left script reads from the right, its neutral characters where that script puts them.
    const LinkTargets::Target target = context.links.of(entry);
    page << "><a dir=auto href='";
    LinkTargets::write(page, target);
    page << "'>" << QStringView(visibleCaption(entry, target, context.shortCaptions)) << "</a>";
    writeVisual(page, details);
    page << "<p>";
    if (details.presence != Presence::Present)
        page << (details.presence == Presence::Missing ? context.missing : context.unreadable) << "<br>";
    page << QStringView(captionText(details.kindText));
    if (details.presence == Presence::Present)
        writeFacts(page, details, context.dates);
    page << "</p></li>\n";
}

// A word of the page in bold, as cards that cannot be opened lead with it.
QByteArray boldWord(const char *word)
{
    return "<b>" + ModernPageWords::text(word).toUtf8() + "</b>";
}

void writeCards(PageBytes &page, const ModernPageRequest &request, const LinkTargets &links, qsizetype columns)
{
    CardContext context{links, boldWord(ModernPageWords::missing), boldWord(ModernPageWords::unreadable),
                        request.content.style.shortCaptions, LocalDates()};
    const EntryDetails unknown{.presence = EntryDetails::Presence::Present};
    const QStringList &entries = request.content.entries;
    const qsizetype groupSize = columns * rowsPerGroup;
    page << "<main>\n<div id=\"cards\">\n";
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (i % groupSize == 0)
            page << (i == 0 ? "<ol>\n" : "</ol>\n<ol>\n");
        writeCard(page, entries.at(i), i < request.details.size() ? request.details.at(i) : unknown, context);
        page.flushIfFull();
    }
    page << (entries.isEmpty() ? "</div>\n</main>\n" : "</ol>\n</div>\n</main>\n");
}

void writeFooter(PageBytes &page, const QString &contactAddress)
{
    if (contactAddress.isEmpty())
        return;
    page << "<footer><a href='mailto:";
    page.appendHref(contactAddress) << "'>" << QStringView(captionText(contactAddress)) << "</a></footer>\n";
}

void writeFont(PageBytes &page, const char *key, const QString &face, float size)
{
    page << ",\"" << key << "\":{\"face\":" << QStringView(jsonString(face)) << ",\"size\":" << sizeText(size)
         << "}";
}

// The settings the page was made from, for a reader that opens it again. Entries are the
// percent-encoded bytes of their paths as the cards link them, relative where the links are, so
// that names that are not UTF-8 come back whole and a page that moved with its files finds them.
void writeSettings(PageBytes &page, const ModernPageRequest &request, const LinkTargets &links, qsizetype columns)
{
    const PageStyle &style = request.content.style;
    page << "<script type=\"application/json\" id=\"listweave-settings\">"
         << "{\"format\":\"listweave-modern\",\"version\":1,\"title\":" << QStringView(jsonString(style.titleText))
         << ",\"columns\":" << QByteArray::number(columns)
         << ",\"pageBackground\":\"" << colourText(style.pageBackground)
         << "\",\"titleColour\":\"" << colourText(style.titleColour)
         << "\",\"tableBackground\":\"" << colourText(style.tableBackground)
         << "\",\"borderColour\":\"" << colourText(style.borderColour)
         << "\",\"cellColour\":\"" << colourText(style.cellColour) << "\"";
    writeFont(page, "titleFont", style.titleFace, style.titleSize);
    writeFont(page, "cellFont", style.cellFace, style.cellSize);
    page << ",\"shortCaptions\":" << (style.shortCaptions ? "true" : "false") << ",\"links\":\""
         << linkStyleName(request.links) << "\",\"entries\":[";
    const QStringList &entries = request.content.entries;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        page << (i == 0 ? "\n\"" : ",\n\"") << encodeFileName(links.of(entries.at(i)).path).toPercentEncoding() << "\"";
        page.flushIfFull();
    }
    page << "]}</script>\n";
}

void renderPage(PageBytes &page, const ModernPageRequest &request, const QString &pageFolder)
{
    const qsizetype columns = std::max<qsizetype>(request.content.cellsPerRow, 1);
    const QString &titleText = request.content.style.titleText;
    const QString title = titleText.trimmed().isEmpty() ? request.content.programName : titleText;
    writeHead(page, request.content.style, columns, title, request.content.programName);
    writeHeader(page, titleText);
    const LinkTargets links(request.links, pageFolder);
    writeCards(page, request, links, columns);
    writeFooter(page, request.content.contactAddress);
    writeSettings(page, request, links, columns);
    page << "<script>" << assets().script << "</script>\n</body>\n</html>\n";
}

} // namespace

QByteArray ModernPage::render(const ModernPageRequest &request, const QString &pageFolder)
{
    PageBytes page(pageEncoding, 16 * 1024 + 300 * request.content.entries.size());
    renderPage(page, request, absoluteCleanPath(pageFolder, processCurrentDirectory()));
    return page.take();
}

bool ModernPage::write(const QString &fileName, const ModernPageRequest &request, QString *errorMessage)
{
    const QString pageFolder = folderOfFile(fileName);
    return savePage(fileName, pageEncoding, errorMessage,
                    [&](PageBytes &page) { renderPage(page, request, pageFolder); });
}
