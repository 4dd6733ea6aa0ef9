#include "pagereader.h"

#include "columnnumber.h"
#include "filenamebytes.h"
#include "htmlescape.h"
#include "localpaths.h"
#include "pageencoding.h"
#include "pagereadertexts.h"
#include "pathtext.h"
#include "regularfile.h"
#include "styleconversions.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>


#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr QByteArrayView tableLineStart = "<table width='85%' border='1' align='center' bgcolor='#";
constexpr QByteArrayView settingsStart = R"(<script type="application/json" id="listweave-settings">)";
constexpr QByteArrayView settingsEnd = "</script>";
constexpr QByteArrayView modernPageStart = "<!DOCTYPE html>";

// A page read line by line, without copying. Lines end in CR LF as written; a page whose line
// ends lost their CR on the way (an editor, a version control system) reads the same.
class Lines
{
public:
    explicit Lines(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }

    // The next line without its line end; nothing past the last whole line, so a page cut off
    // within a line is known as cut off.
    std::optional<QByteArrayView> next()
    {
        const qsizetype end = m_bytes.indexOf('\n', m_position);
        return end < 0 ? std::nullopt : take(end, 0);
    }

    // Everything up to the line that starts with followingLine, as one text: a text typed with
    // line breaks (the title) spans lines. Nothing when no later line starts so.
    std::optional<QByteArrayView> nextBefore(QByteArrayView followingLine)
    {
        qsizetype at = m_position;
        while ((at = m_bytes.indexOf(followingLine, at)) > 0 && m_bytes.at(at - 1) != '\n')
            ++at;
        if (at <= m_position)
            return std::nullopt;
        return take(at - 1, m_bytes.sliced(m_position, at - 1 - m_position).count('\n'));
    }

    // The number of the line where the text last read starts, counted from 1.
    qsizetype number() const { return m_number; }
    QByteArrayView rest() const { return m_bytes.sliced(m_position); }

private:
    std::optional<QByteArrayView> take(qsizetype end, qsizetype spannedLines)
    {
        QByteArrayView line = m_bytes.sliced(m_position, end - m_position);
        m_number += 1 + m_spannedLines;
        m_spannedLines = spannedLines;
        if (line.endsWith('\r'))
            line.chop(1);
        m_position = end + 1;
        return line;
    }

    QByteArrayView m_bytes;
    qsizetype m_position = 0;
    qsizetype m_number = 0;
    qsizetype m_spannedLines = 0; // line ends inside the text last read
};

// The fields of a line made of fixed texts with a field between each two: a field ends where the
// next fixed text first occurs, the last one where the line's closing text begins. Nothing when
// the line has another shape.
template<size_t N>
std::optional<std::array<QByteArrayView, N - 1>> fieldsOf(QByteArrayView line, const QByteArrayView (&texts)[N])
{
    const QByteArrayView opening = texts[0];
    const QByteArrayView closing = texts[N - 1];
    if (line.size() < opening.size() + closing.size() || !line.startsWith(opening) || !line.endsWith(closing))
        return std::nullopt;
    const qsizetype end = line.size() - closing.size();
    std::array<QByteArrayView, N - 1> fields;
    qsizetype position = opening.size();
    for (size_t i = 1; i + 1 < N; ++i) {
        const qsizetype at = line.indexOf(texts[i], position);
        if (at < 0 || at + texts[i].size() > end)
            return std::nullopt;
        fields[i - 1] = line.sliced(position, at - position);
        position = at + texts[i].size();
    }
    fields[N - 2] = line.sliced(position, end - position);
    return fields;
}

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (uchar(c) >= 0x80)
            return false;
    }
    return true;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// "RRGGBB", red first, as the style holds a colour.
std::optional<ColourValue> colourOf(QByteArrayView hex)
{
    return hex.size() == 6 ? parseHtmlColour(QLatin1Char('#') + QString::fromLatin1(hex)) : std::nullopt;
}

std::optional<int> sizeDigitOf(QByteArrayView text)
{
    if (text.size() != 1 || text.front() < '1' || text.front() > '7')
        return std::nullopt;
    return text.front() - '0';
}

// The bytes a link names, written to bytes: "%XX" gives the byte XX and "&amp;" an ampersand;
// false for any other "%" or "&", which the page writer never wrote.
bool linkBytes(QByteArrayView href, QByteArray *bytes)
{
    bytes->resize(href.size());
    char *out = bytes->data();
    for (qsizetype i = 0; i < href.size(); ++i) {
        const char c = href.at(i);
        if (c == '%') {
            const int high = i + 2 < href.size() ? hexValue(href.at(i + 1)) : -1;
            const int low = high < 0 ? -1 : hexValue(href.at(i + 2));
            if (low < 0)
                return false;
            *out++ = char(high << 4 | low);
            i += 2;
        } else if (c == '&') {
            if (!href.sliced(i).startsWith("&amp;"))
                return false;
            *out++ = '&';
            i += 4;
        } else {
            *out++ = c;
        }
    }
    bytes->truncate(out - bytes->constData());
    return true;
}

// The entry that a link's bytes name, absolute and clean, and whether the link was relative to the
// page's folder; nothing for bytes that name no file: none at all, or a NUL byte, which ends a path
// wherever it is passed on.
struct LinkedPath
{
    QString entry;
    bool relative = false;
};

std::optional<LinkedPath> linkedPath(QByteArrayView bytes, const QString &pageFolder)
{
    if (bytes.isEmpty() || bytes.contains('\0'))
        return std::nullopt;
    const QString path = decodeFileName(bytes);
    return LinkedPath{absoluteCleanPath(path, pageFolder), !isAbsoluteLocalPath(path)};
}

// A font face as faceAttributeText writes it, back to the face.
std::optional<QByteArray> faceBytes(QByteArrayView attribute)
{
    QByteArray face;
    face.reserve(attribute.size());
    for (qsizetype i = 0; i < attribute.size(); ++i) {
        const QByteArrayView rest = attribute.sliced(i);
        if (rest.front() != '&') {
            face.append(rest.front());
        } else if (rest.startsWith("&amp;")) {
            face.append('&');
            i += 4;
        } else if (rest.startsWith("&#39;")) {
            face.append('\'');
            i += 4;
        } else {
            return std::nullopt;
        }
    }
    return face;
}

// Reads the design's page: the fixed lines checked one by one, the values taken from between
// them. The first cell fixes the cell style, and every later cell must repeat it byte for byte,
// which also keeps the scan of a large page to a few comparisons a cell.
class ClassicPageReader
{
public:
    ClassicPageReader(QByteArrayView bytes, const QString &pageFolder)
        : m_lines(bytes)
        , m_decoder("GB18030")
        , m_pageFolder(pageFolder)
    {
        m_page.format = PageFormat::Classic;
    }

    std::optional<ReopenedPage> read(QString *whyNot)
    {
        if (!readHead() || !readRows() || !readClosing()) {
            *whyNot = m_why;
            return std::nullopt;
        }
        // Where every caption reads both ways (or there is none), either rule writes the same page.
        if (m_captionRules != (ShortCaptions | FullCaptions))
            m_page.style.shortCaptions = m_captionRules == ShortCaptions;
        return std::move(m_page);
    }

private:
    enum CaptionRule : unsigned { ShortCaptions = 1, FullCaptions = 2 };

    bool fail(const QString &why)
    {
        m_why = why;
        return false;
    }

    // A reason about the line last read: the line's number and a detail fill the message.
    bool failHere(const QString &message) { return fail(message.arg(m_lines.number())); }
    bool failHere(const QString &message, const QString &detail)
    {
        return fail(message.arg(QString::number(m_lines.number()), quoted(detail)));
    }

    // A text of the page as a reason quotes it: on one line, and short enough to read.
    static QString quoted(QString detail)
    {
        constexpr qsizetype longest = 60;
        if (detail.size() > longest)
            detail = detail.first(longest) + QChar(u'…');
        for (QChar &c : detail) {
            if (c.category() == QChar::Other_Control)
                c = QChar::ReplacementCharacter;
        }
        return detail;
    }

    std::optional<QByteArrayView> nextLine()
    {
        const std::optional<QByteArrayView> line = m_lines.next();
        if (!line)
            fail(ReadMessage::cutOff().arg(m_lines.number()));
        return line;
    }

    bool expectLine(QByteArrayView expected)
    {
        const std::optional<QByteArrayView> line = nextLine();
        if (!line)
            return false;
        return *line == expected || failHere(ReadMessage::lineExpected(), QString::fromLatin1(expected).trimmed());
    }

    template<size_t N>
    std::optional<std::array<QByteArrayView, N - 1>> fieldsOfLine(QByteArrayView line, const QByteArrayView (&texts)[N])
    {
        const auto fields = fieldsOf(line, texts);
        if (!fields)
            failHere(ReadMessage::lineUnreadable());
        return fields;
    }

    std::optional<ColourValue> colour(QByteArrayView hex)
    {
        const std::optional<ColourValue> value = colourOf(hex);
        if (!value)
            failHere(ReadMessage::badColour(), QString::fromLatin1(hex));
        return value;
    }

    std::optional<int> sizeDigit(QByteArrayView text)
    {
        const std::optional<int> digit = sizeDigitOf(text);
        if (!digit)
            failHere(ReadMessage::badSizeDigit(), QString::fromLatin1(text));
        return digit;
    }

    std::optional<QString> text(QByteArrayView bytes)
    {
        if (isAscii(bytes))
            return QString::fromLatin1(bytes);
        QString decoded = m_decoder.decode(bytes);
        if (m_decoder.hasError()) {
            failHere(ReadMessage::badText());
            return std::nullopt;
        }
        return decoded;
    }

    std::optional<QString> face(QByteArrayView attribute)
    {
        const std::optional<QByteArray> bytes = faceBytes(attribute);
        if (!bytes) {
            failHere(ReadMessage::lineUnreadable());
            return std::nullopt;
        }
        return text(*bytes);
    }

    bool readHead()
    {
        if (!expectLine("<html>") || !expectLine("<head>") || !expectLine("<title>***VORN*** Buld </title>")
            || !expectLine("<meta http-equiv='Content-Type' content='text/html; charset=gb2312'></head>"))
            return false;
        const std::optional<QByteArrayView> body = nextLine();
        if (!body)
            return false;
        const auto bodyFields = fieldsOfLine(*body, {"<body bgcolor='#", "'>"});
        if (!bodyFields || !assign(m_page.style.pageBackground, colour(bodyFields->at(0))))
            return false;
        return readTitle() && readTableLine();
    }

    template<typename T>
    static bool assign(T &target, std::optional<T> value)
    {
        if (value)
            target = std::move(*value);
        return value.has_value();
    }

    bool readTitle()
    {
        // The title is written as typed, line breaks and markup included: it runs to the table.
        std::optional<QByteArrayView> paragraph = m_lines.nextBefore(tableLineStart);
        if (!paragraph && !(paragraph = nextLine()))
            return false;
        const auto fields = fieldsOfLine(*paragraph, {"<p align='center'> <font color='#", "' size=", " face='", "'>",
                                                      "</font></p>"});
        const std::optional<int> digit = fields ? sizeDigit(fields->at(1)) : std::nullopt;
        PageStyle &style = m_page.style;
        if (!digit || !assign(style.titleColour, colour(fields->at(0))) || !assign(style.titleFace, face(fields->at(2)))
            || !assign(style.titleText, text(fields->at(3))))
            return false;
        m_page.titleSizeDigit = *digit;
        style.titleSize = pointSizeForHtmlSize(*digit, style.titleSize);
        return true;
    }

    bool readTableLine()
    {
        const std::optional<QByteArrayView> line = nextLine();
        if (!line)
            return false;
        const auto fields = fieldsOfLine(*line, {tableLineStart, "' bordercolor='#", "'>"});
        return fields && assign(m_page.style.tableBackground, colour(fields->at(0)))
               && assign(m_page.style.borderColour, colour(fields->at(1)));
    }

    // Rows of cells: the first row sets how many a row holds; blank cells end the last row only.
    bool readRows()
    {
        bool blanksSeen = false;
        for (;;) {
            const std::optional<QByteArrayView> line = nextLine();
            if (!line)
                return false;
            if (*line == "</table>")
                return true;
            if (blanksSeen)
                return failHere(ReadMessage::misplacedBlank());
            if (*line != "  <tr> ")
                return failHere(ReadMessage::lineExpected(), QStringLiteral("<tr>"));
            qsizetype links = 0;
            qsizetype blanks = 0;
            if (!readRow(&links, &blanks))
                return false;
            const qsizetype cells = links + blanks;
            if (links == 0)
                return failHere(ReadMessage::misplacedBlank());
            if (m_page.cellsPerRow == 0 && cells > maximumCellsPerRow)
                return failHere(ReadMessage::tooManyCells(), QString::number(cells));
            if (m_page.cellsPerRow == 0)
                m_page.cellsPerRow = cells;
            else if (cells != m_page.cellsPerRow)
                return failHere(ReadMessage::rowSizeChanged());
            blanksSeen = blanks > 0;
        }
    }

    bool readRow(qsizetype *links, qsizetype *blanks)
    {
        for (;;) {
            const std::optional<QByteArrayView> line = nextLine();
            if (!line)
                return false;
            if (*line == "  </tr>")
                return true;
            if (*line != "    <td>")
                return failHere(ReadMessage::lineExpected(), QStringLiteral("<td>"));
            const std::optional<QByteArrayView> cell = nextLine();
            if (!cell)
                return false;
            if (*cell == "      &nbsp;") {
                ++*blanks;
            } else if (*blanks > 0) {
                return failHere(ReadMessage::misplacedBlank());
            } else {
                if (!readLinkCell(*cell))
                    return false;
                ++*links;
            }
            if (!expectLine("    </td>"))
                return false;
        }
    }

    bool readLinkCell(QByteArrayView line)
    {
        static constexpr QByteArrayView opening = "      <div align='center'><a href='";
        static constexpr QByteArrayView closing = "</font></a></div>";
        // Links never hold an apostrophe of their own: it is written %27.
        const qsizetype hrefEnd = line.startsWith(opening) ? line.indexOf('\'', opening.size()) : -1;
        if (hrefEnd < 0 || !line.endsWith(closing))
            return failHere(ReadMessage::lineUnreadable());
        const QByteArrayView afterHref = line.sliced(hrefEnd).chopped(closing.size());
        if (m_linkMiddle.isEmpty() && !readCellStyle(afterHref))
            return false;
        if (!afterHref.startsWith(m_linkMiddle))
            return failHere(ReadMessage::cellStyleChanged());
        const QByteArrayView href = line.sliced(opening.size(), hrefEnd - opening.size());
        std::optional<QString> entry = entryOf(href);
        if (!entry || !captionFits(*entry, afterHref.sliced(m_linkMiddle.size())))
            return false;
        m_page.entries.append(std::move(*entry));
        return true;
    }

    // The style of the first cell from what follows its link target, up to the caption.
    bool readCellStyle(QByteArrayView afterHref)
    {
        static constexpr QByteArrayView captionStart = "'>";
        const qsizetype middleEnd = afterHref.indexOf(captionStart, 1);
        const QByteArrayView middle = afterHref.first(middleEnd < 0 ? afterHref.size() : middleEnd + captionStart.size());
        const auto fields = fieldsOfLine(middle, {"'> <font color='#", "' face='", "' size='", captionStart});
        const std::optional<int> digit = fields ? sizeDigit(fields->at(2)) : std::nullopt;
        PageStyle &style = m_page.style;
        if (!digit || !assign(style.cellColour, colour(fields->at(0))) || !assign(style.cellFace, face(fields->at(1))))
            return false;
        m_page.cellSizeDigit = *digit;
        style.cellSize = pointSizeForHtmlSize(*digit, style.cellSize);
        m_linkMiddle = middle.toByteArray();
        return true;
    }

    // The full path a link was made from. Links are percent-encoded UTF-8; links written before
    // that carry their characters as they are, in the page's encoding.
    std::optional<QString> entryOf(QByteArrayView href)
    {
        QByteArray utf8;
        if (!isAscii(href)) {
            const std::optional<QString> characters = text(href);
            if (!characters)
                return std::nullopt;
            utf8 = characters->toUtf8();
        }
        if (!linkBytes(utf8.isNull() ? href : QByteArrayView(utf8), &m_linkBytes)) {
            failHere(ReadMessage::badLink(), QString::fromLatin1(href));
            return std::nullopt;
        }
        const std::optional<LinkedPath> linked = linkedPath(m_linkBytes, m_pageFolder);
        if (!linked) {
            failHere(ReadMessage::linkNotAPath(), QString::fromLatin1(href));
            return std::nullopt;
        }
        // A relative link leads from the page's folder; "./" before a first segment with ':' is
        // resolved away with the other dots.
        if (linked->relative)
            m_page.links = LinkStyle::Relative;
        m_relativeTail = linked->relative ? relativeTail(decodeFileName(m_linkBytes)) : QString();
        return linked->entry;
    }

    // The part of a relative link below every "." and ".." it starts with: the part of the full
    // path that the page's folder does not decide.
    static QString relativeTail(const QString &link)
    {
        const QString cleaned = QDir::cleanPath(link);
        qsizetype start = 0;
        while (cleaned.sliced(start).startsWith(QLatin1String("../")))
            start += 3;
        return cleaned.sliced(start);
    }

    // Whether the caption is what the short or the full caption rule writes for entry; a rule
    // that does not fit is not tried again. An ASCII caption, the common one, is compared as it
    // is.
    bool captionFits(const QString &entry, QByteArrayView captionBytes)
    {
        std::optional<QString> caption;
        if (!isAscii(captionBytes) && !(caption = text(captionBytes)))
            return false;
        const auto isCaption = [&](const QString &written) {
            return caption ? written == *caption : written == QLatin1StringView(captionBytes);
        };
        unsigned fitting = 0;
        if ((m_captionRules & ShortCaptions) && isCaption(captionText(onlyname(entry, true))))
            fitting |= ShortCaptions;
        if ((m_captionRules & FullCaptions) && (isCaption(captionText(entry)) || fitsMovedPath(caption, captionBytes)))
            fitting |= FullCaptions;
        if (fitting == 0)
            return failHere(ReadMessage::captionMismatch(), caption.value_or(QString::fromLatin1(captionBytes)));
        m_captionRules = fitting;
        return true;
    }

    // Whether a full caption shows where a relative link led when the page was written, in a
    // folder that has moved since: a full path that ends in the part of the link below its "..".
    bool fitsMovedPath(const std::optional<QString> &caption, QByteArrayView captionBytes) const
    {
        if (m_relativeTail.isEmpty())
            return false;
        const QString shown = caption.value_or(QString::fromLatin1(captionBytes));
        const QString tail = QLatin1Char('/') + captionText(m_relativeTail);
        return shown.startsWith(QLatin1Char('/')) && shown.endsWith(tail);
    }

    bool readClosing()
    {
        static constexpr QByteArrayView footerStart = "<p>email to ***VORN*** ----&gt;&gt; <a href='mailto:";
        static constexpr QByteArrayView footerEnd = "</a></p>";
        if (!expectLine("<p>&nbsp;</p>"))
            return false;
        const std::optional<QByteArrayView> footer = nextLine();
        if (!footer)
            return false;
        // The address is written twice around "'>", so it is read from the halves whatever it holds.
        const qsizetype innerSize = footer->size() - footerStart.size() - footerEnd.size();
        const qsizetype addressSize = (innerSize - 2) / 2;
        const QByteArrayView inner = innerSize >= 2 ? footer->sliced(footerStart.size(), innerSize) : QByteArrayView();
        if (innerSize < 2 || innerSize % 2 != 0 || !footer->startsWith(footerStart) || !footer->endsWith(footerEnd)
            || inner.sliced(addressSize, 2) != "'>" || inner.first(addressSize) != inner.last(addressSize))
            return failHere(ReadMessage::lineUnreadable());
        if (!assign(m_page.contactAddress, text(inner.first(addressSize))))
            return false;
        if (!expectLine("</body>") || !expectLine("</html>"))
            return false;
        return m_lines.rest().trimmed().isEmpty() || failHere(ReadMessage::trailingText());
    }

    Lines m_lines;
    PageDecoder m_decoder;
    const QString m_pageFolder;
    ReopenedPage m_page;
    QByteArray m_linkMiddle; // the first cell's bytes from the end of its link to its caption
    QByteArray m_linkBytes;  // the bytes of the link last read, in storage kept for the next
    QString m_relativeTail;  // of the link last read, when it is relative (see relativeTail)
    unsigned m_captionRules = ShortCaptions | FullCaptions;
    QString m_why;
};

// Reads the modern page's settings: one JSON object, every value checked for its type.
class ModernSettingsReader
{
public:
    ModernSettingsReader(const QJsonObject &settings, const QString &pageFolder)
        : m_settings(settings)
        , m_pageFolder(pageFolder)
    {
    }

    std::optional<ReopenedPage> read(QString *whyNot)
    {
        ReopenedPage page;
        page.format = PageFormat::Modern;
        PageStyle &style = page.style;
        const bool complete = fits(QStringLiteral("format"), ReadMessage::kindFormat(),
                                   [](const QJsonValue &v) { return v.toString() == QLatin1String("listweave-modern"); })
                              && version() && text(QStringLiteral("title"), &style.titleText)
                              && colour(QStringLiteral("pageBackground"), &style.pageBackground)
                              && colour(QStringLiteral("titleColour"), &style.titleColour)
                              && colour(QStringLiteral("tableBackground"), &style.tableBackground)
                              && colour(QStringLiteral("borderColour"), &style.borderColour)
                              && colour(QStringLiteral("cellColour"), &style.cellColour)
                              && font(QStringLiteral("titleFont"), &style.titleFace, &style.titleSize)
                              && font(QStringLiteral("cellFont"), &style.cellFace, &style.cellSize)
                              && boolean(QStringLiteral("shortCaptions"), &style.shortCaptions)
                              && links(&page.links) && entries(&page.entries) && columns(&page.cellsPerRow);
        if (!complete) {
            *whyNot = m_why;
            return std::nullopt;
        }
        style.titleIsPlainText = true;
        page.titleSizeDigit = csize(style.titleSize);
        page.cellSizeDigit = csize(style.cellSize);
        return page;
    }

private:
    bool fail(const QString &why)
    {
        m_why = why;
        return false;
    }

    // Whether key is there and isRight finds its value of the right kind; otherwise the reason.
    template<typename Check>
    bool fits(const QString &key, const QString &kind, Check isRight)
    {
        const QJsonValue value = m_settings.value(key);
        if (value.isUndefined())
            return fail(ReadMessage::settingMissing().arg(key));
        return isRight(value) || fail(ReadMessage::settingWrongType().arg(key, kind));
    }

    bool version()
    {
        if (!fits(QStringLiteral("version"), ReadMessage::kindWholeNumber(), isWholeNumber))
            return false;
        const double version = m_settings.value(QLatin1String("version")).toDouble();
        return version == 1 || fail(ReadMessage::settingsNewer().arg(version));
    }

    static bool isWholeNumber(const QJsonValue &value)
    {
        const double number = value.toDouble(-1);
        return value.isDouble() && number >= 1 && number <= std::numeric_limits<int>::max()
               && number == std::floor(number);
    }

    bool text(const QString &key, QString *target)
    {
        if (!fits(key, ReadMessage::kindText(), [](const QJsonValue &v) { return v.isString(); }))
            return false;
        *target = m_settings.value(key).toString();
        return true;
    }

    bool colour(const QString &key, ColourValue *target)
    {
        std::optional<ColourValue> value;
        const auto isColour = [&value](const QJsonValue &v) {
            const QString text = v.toString();
            if (text.size() == 7 && text.startsWith(QLatin1Char('#')))
                value = colourOf(text.sliced(1).toLatin1());
            return value.has_value();
        };
        if (!fits(key, ReadMessage::kindColour(), isColour))
            return false;
        *target = *value;
        return true;
    }

    bool font(const QString &key, QString *face, float *size)
    {
        const auto isFont = [](const QJsonValue &v) {
            const QJsonObject font = v.toObject();
            const QJsonValue points = font.value(QLatin1String("size"));
            return v.isObject() && font.value(QLatin1String("face")).isString() && points.isDouble()
                   && isFontSizeInRange(float(points.toDouble()));
        };
        if (!fits(key, ReadMessage::kindFont(), isFont))
            return false;
        const QJsonObject font = m_settings.value(key).toObject();
        *face = font.value(QLatin1String("face")).toString();
        *size = float(font.value(QLatin1String("size")).toDouble());
        return true;
    }

    bool boolean(const QString &key, bool *target)
    {
        if (!fits(key, ReadMessage::kindTrueOrFalse(), [](const QJsonValue &v) { return v.isBool(); }))
            return false;
        *target = m_settings.value(key).toBool();
        return true;
    }

    bool links(LinkStyle *target)
    {
        static const QHash<QString, LinkStyle> rules{
            {QStringLiteral("auto"), LinkStyle::Automatic},
            {QStringLiteral("relative"), LinkStyle::Relative},
            {QStringLiteral("absolute"), LinkStyle::Absolute},
        };
        const QString key = QStringLiteral("links");
        if (!fits(key, ReadMessage::kindLinks(), [](const QJsonValue &v) { return rules.contains(v.toString()); }))
            return false;
        *target = rules.value(m_settings.value(key).toString());
        return true;
    }

    // Each entry is the percent-encoding of the bytes of its path as the card links it: nothing but
    // unreserved characters and "%XX" escapes. A relative path leads from the page's folder; pages
    // written before entries were kept so hold full paths only.
    bool entries(QStringList *target)
    {
        const QString key = QStringLiteral("entries");
        if (!fits(key, ReadMessage::kindEntries(), [](const QJsonValue &v) { return v.isArray(); }))
            return false;
        const QJsonArray array = m_settings.value(key).toArray();
        target->reserve(array.size());
        QByteArray bytes;
        for (qsizetype i = 0; i < array.size(); ++i) {
            const QJsonValue value = array.at(i);
            const QString encoded = value.toString();
            const bool unreserved = std::all_of(encoded.cbegin(), encoded.cend(), [](QChar c) {
                return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
                       || c == u'-' || c == u'.' || c == u'_' || c == u'~' || c == u'%';
            });
            if (!value.isString() || !unreserved || !linkBytes(encoded.toLatin1(), &bytes))
                return fail(ReadMessage::entryNotEncoded().arg(i + 1));
            const std::optional<LinkedPath> linked = linkedPath(bytes, m_pageFolder);
            if (!linked)
                return fail(ReadMessage::entryNotAPath().arg(i + 1));
            target->append(linked->entry);
        }
        return true;
    }

    // Cells per row, as many as the column field allows.
    bool columns(qsizetype *target)
    {
        const auto isColumns = [](const QJsonValue &v) {
            return isWholeNumber(v) && v.toDouble() <= maximumCellsPerRow;
        };
        if (!fits(QStringLiteral("columns"), ReadMessage::kindColumns(), isColumns))
            return false;
        *target = qsizetype(m_settings.value(QLatin1String("columns")).toDouble());
        return true;
    }

    const QJsonObject m_settings;
    const QString m_pageFolder;
    QString m_why;
};

// Whether bytes, from the settings block's end on, are the rest of a whole modern page: the
// script, and the end of the body and of the document, each after its line end.
bool endsLikeModernPage(QByteArrayView rest)
{
    static constexpr QByteArrayView scriptStart = "<script>";
    static constexpr QByteArrayView scriptEnd = "</script>";
    rest = rest.trimmed();
    const qsizetype end = rest.indexOf("</script", scriptStart.size());
    if (!rest.startsWith(scriptStart) || end < 0 || !rest.sliced(end).startsWith(scriptEnd))
        return false;
    rest = rest.sliced(end + scriptEnd.size()).trimmed();
    return rest.startsWith("</body>") && rest.sliced(QByteArrayView("</body>").size()).trimmed() == "</html>";
}

std::optional<ReopenedPage> readModernPage(QByteArrayView bytes, qsizetype settingsAt, const QString &pageFolder,
                                           QString *whyNot)
{
    const qsizetype start = settingsAt + settingsStart.size();
    const qsizetype end = bytes.indexOf(settingsEnd, start);
    if (end < 0) {
        *whyNot = ReadMessage::settingsUnclosed();
        return std::nullopt;
    }
    // The writer escapes every "<" of a text, so a comment or a second block is someone else's,
    // and a page without its script and closing tags was cut short.
    if (bytes.indexOf(settingsStart, end) >= 0 || bytes.indexOf("<!--") >= 0
        || !endsLikeModernPage(bytes.sliced(end + settingsEnd.size()))) {
        *whyNot = ReadMessage::modernPageDamaged();
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument settings = QJsonDocument::fromJson(bytes.sliced(start, end - start).toByteArray(), &error);
    if (error.error != QJsonParseError::NoError) {
        *whyNot = ReadMessage::settingsNotJson().arg(error.errorString());
        return std::nullopt;
    }
    if (!settings.isObject()) {
        *whyNot = ReadMessage::settingsNotObject();
        return std::nullopt;
    }
    return ModernSettingsReader(settings.object(), pageFolder).read(whyNot);
}

bool startsLikeClassicPage(QByteArrayView bytes)
{
    Lines lines(bytes);
    return lines.next() == QByteArrayView("<html>") && lines.next() == QByteArrayView("<head>")
           && lines.next() == QByteArrayView("<title>***VORN*** Buld </title>");
}

} // namespace

std::optional<ReopenedPage> readPage(QByteArrayView bytes, const QString &pageFolder, QString *whyNot)
{
    const QString folder = absoluteCleanPath(pageFolder, processCurrentDirectory());
    if (startsLikeClassicPage(bytes))
        return ClassicPageReader(bytes, folder).read(whyNot);
    // The settings follow the cards, so only an HTML5 page is searched for them: a large file of
    // any other kind, offered to the window alone, is not read through.
    const qsizetype settingsAt = bytes.startsWith(modernPageStart) ? bytes.indexOf(settingsStart) : -1;
    if (settingsAt >= 0)
        return readModernPage(bytes, settingsAt, folder, whyNot);
    *whyNot = ReadMessage::notOurs();
    return std::nullopt;
}

namespace {

// Opens the page for reading by its name as the system holds it: on Linux its bytes, which Qt's
// own encoding of names does not keep when they are not UTF-8. Only a regular file is read: a named
// pipe, a device or a socket could be endless or wait for a writer, so it is refused before it is
// read, and opening one to find out does not wait.
bool openPageFile(QFile &file, const QString &fileName, QString *error)
{
    FileStatus status;
    FileError failure;
    switch (openRegularFile(fileName, &file, &status, &failure)) {
    case Opened::Nothing:
        *error = failure.text();
        return false;
    case Opened::SomethingElse:
        *error = notRegularFileReason(status.type);
        return false;
    case Opened::RegularFile:
        break;
    }
    return true;
}

} // namespace

std::optional<ReopenedPage> readPageFile(const QString &fileName, QString *whyNot)
{
    QFile file;
    std::optional<ReopenedPage> page;
    QString reason;
    if (openPageFile(file, fileName, &reason)) {
        // Mapped rather than copied: a large page is read once, by the scan itself.
        const uchar *mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr;
        const QByteArray copied = mapped ? QByteArray() : file.readAll();
        const QByteArrayView bytes = mapped ? QByteArrayView(mapped, file.size()) : QByteArrayView(copied);
        if (file.error() == QFileDevice::NoError)
            page = readPage(bytes, folderOfFile(fileName), &reason);
        else
            reason = file.errorString();
    }
    if (!page)
        *whyNot = ReadMessage::cannotOpen().arg(QDir::toNativeSeparators(fileName), reason);
    return page;
}
