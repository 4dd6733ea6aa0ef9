#include "classicpage.h"

#include "classicpageformat.h"
#include "system/filenamebytes.h"
#include "htmlescape.h"
#include "identity/messagetext.h"
#include "system/localpaths.h"
#include "pageencoding.h"
#include "pagereadertexts.h"
#include "pathtext.h"

#include <QDir>

#include <array>

namespace {

using namespace ClassicPageFormat;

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

// Reads the design's page: the fixed lines checked one by one, the values taken from between
// them. The first cell fixes the cell style, and every later cell must repeat it byte for byte,
// which also keeps the scan of a large page to a few comparisons a cell.
class ClassicPageReader
{
public:
    ClassicPageReader(QByteArrayView bytes, const QString &pageFolder)
        : m_lines(bytes)
        , m_decoder(encoding)
        , m_pageFolder(pageFolder)
    {
        m_page.format = PageFormat::Classic;
        m_page.cellSettingsKnown = false; // until a cell shows them
    }

    std::optional<PageDocument> read(QString *whyNot)
    {
        if (!readHead() || !readRows() || !readClosing()) {
            *whyNot = m_why;
            return std::nullopt;
        }
        // Where every caption reads both ways (or there is none), either rule writes the same page.
        if (m_captionRules != (ShortCaptions | FullCaptions))
            m_page.style.shortCaptions = m_captionRules == ShortCaptions;
        if (m_cellsPerRow > 0)
            m_page.columnText = QString::number(m_cellsPerRow);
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

    // How much of a text of the page a reason quotes.
    static constexpr qsizetype longestQuote = 60;

    // A text of the page as a reason quotes it: on one line, and short enough to read.
    static QString quoted(QString detail)
    {
        if (detail.size() > longestQuote)
            detail = detail.first(longestQuote) + QChar(u'…');
        return withControlsShown(detail);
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
        const std::optional<QByteArray> bytes = attributeBytes(attribute);
        if (!bytes) {
            failHere(ReadMessage::lineUnreadable());
            return std::nullopt;
        }
        return text(*bytes);
    }

    bool readHead()
    {
        for (const QByteArrayView line : head) {
            if (!expectLine(line))
                return false;
        }
        const std::optional<QByteArrayView> body = nextLine();
        if (!body)
            return false;
        const auto bodyFields = fieldsOfLine(*body, bodyLine);
        if (!bodyFields || !assign(m_page.style.look.pageBackground, colour(bodyFields->at(0))))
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
        std::optional<QByteArrayView> paragraph = m_lines.nextBefore(tableLine[0]);
        if (!paragraph && !(paragraph = nextLine()))
            return false;
        const auto fields = fieldsOfLine(*paragraph, titleLine);
        const std::optional<int> digit = fields ? sizeDigit(fields->at(1)) : std::nullopt;
        PageStyle &style = m_page.style;
        if (!digit || !assign(style.look.titleColour, colour(fields->at(0)))
            || !assign(style.look.titleFace, face(fields->at(2))) || !assign(style.titleText, text(fields->at(3))))
            return false;
        style.look.titleSize = pointSizeForHtmlSize(*digit, style.look.titleSize);
        return true;
    }

    bool readTableLine()
    {
        const std::optional<QByteArrayView> line = nextLine();
        if (!line)
            return false;
        const auto fields = fieldsOfLine(*line, tableLine);
        PageLook &look = m_page.style.look;
        return fields && assign(look.tableBackground, colour(fields->at(0)))
               && assign(look.borderColour, colour(fields->at(1)));
    }

    // Rows of cells: the first row sets how many a row holds; blank cells end the last row only.
    bool readRows()
    {
        bool blanksSeen = false;
        for (;;) {
            const std::optional<QByteArrayView> line = nextLine();
            if (!line)
                return false;
            if (*line == tableEnd)
                return true;
            if (blanksSeen)
                return failHere(ReadMessage::misplacedBlank());
            if (*line != rowStart)
                return failHere(ReadMessage::lineExpected(), QString::fromLatin1(rowStart).trimmed());
            qsizetype links = 0;
            qsizetype blanks = 0;
            if (!readRow(&links, &blanks))
                return false;
            const qsizetype cells = links + blanks;
            if (links == 0)
                return failHere(ReadMessage::misplacedBlank());
            if (m_cellsPerRow == 0 && cells > maximumCellsPerRow)
                return failHere(ReadMessage::tooManyCells(), QString::number(cells));
            if (m_cellsPerRow == 0)
                m_cellsPerRow = cells;
            else if (cells != m_cellsPerRow)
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
            if (*line == rowEnd)
                return true;
            if (*line != cellStart)
                return failHere(ReadMessage::lineExpected(), QString::fromLatin1(cellStart).trimmed());
            const std::optional<QByteArrayView> cell = nextLine();
            if (!cell)
                return false;
            if (*cell == blankCell) {
                ++*blanks;
            } else if (*blanks > 0) {
                return failHere(ReadMessage::misplacedBlank());
            } else {
                if (!readLinkCell(*cell))
                    return false;
                ++*links;
            }
            if (!expectLine(cellEnd))
                return false;
        }
    }

    bool readLinkCell(QByteArrayView line)
    {
        const qsizetype hrefEnd = line.startsWith(linkStart) ? line.indexOf('\'', linkStart.size()) : -1;
        if (hrefEnd < 0 || !line.endsWith(linkEnd))
            return failHere(ReadMessage::lineUnreadable());
        const QByteArrayView href = line.sliced(linkStart.size(), hrefEnd - linkStart.size());
        if (href.size() > longestLinkBytes)
            return failHere(ReadMessage::badLink(), QString::fromLatin1(href.first(longestQuote + 1)));
        const QByteArrayView afterHref = line.sliced(hrefEnd).chopped(linkEnd.size());
        if (m_linkMiddle.isEmpty() && !readCellStyle(afterHref))
            return false;
        if (!afterHref.startsWith(m_linkMiddle))
            return failHere(ReadMessage::cellStyleChanged());
        std::optional<QString> entry = entryOf(href);
        if (!entry || !captionFits(*entry, afterHref.sliced(m_linkMiddle.size())))
            return false;
        m_page.entries.append(std::move(*entry));
        return true;
    }

    // The style of the first cell from what follows its link target, up to the caption.
    bool readCellStyle(QByteArrayView afterHref)
    {
        const QByteArrayView captionStart = std::end(cellStyle)[-1];
        const qsizetype middleEnd = afterHref.indexOf(captionStart, 1);
        const QByteArrayView middle = afterHref.first(middleEnd < 0 ? afterHref.size() : middleEnd + captionStart.size());
        const auto fields = fieldsOfLine(middle, cellStyle);
        const std::optional<int> digit = fields ? sizeDigit(fields->at(2)) : std::nullopt;
        PageLook &look = m_page.style.look;
        if (!digit || !assign(look.cellColour, colour(fields->at(0))) || !assign(look.cellFace, face(fields->at(1))))
            return false;
        m_page.cellSettingsKnown = true;
        look.cellSize = pointSizeForHtmlSize(*digit, look.cellSize);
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
        if (!hrefBytes(utf8.isNull() ? href : QByteArrayView(utf8), &m_linkBytes)) {
            failHere(ReadMessage::badLink(), QString::fromLatin1(href));
            return std::nullopt;
        }
        const std::optional<LinkedEntry> linked = linkedEntry(m_linkBytes, m_pageFolder);
        if (!linked) {
            failHere(ReadMessage::linkNotAPath(), QString::fromLatin1(href));
            return std::nullopt;
        }
        // A relative link leads from the page's folder; "./" before a first segment with ':' is
        // resolved away with the other dots.
        if (linked->relative)
            m_page.links = LinkStyle::Relative;
        m_relativeTail = linked->relative ? relativeTail(decodeFileName(m_linkBytes)) : QString();
        return linked->path;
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
        if ((m_captionRules & ShortCaptions) && isCaption(elementText(onlyname(entry, true))))
            fitting |= ShortCaptions;
        if ((m_captionRules & FullCaptions) && (isCaption(elementText(entry)) || fitsMovedPath(caption, captionBytes)))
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
        // The link's "/" between folders is the system's separator in the path (Windows' "\\").
        const QString tail = QDir::toNativeSeparators(QLatin1Char('/') + elementText(m_relativeTail));
        return isAbsoluteLocalPath(shown) && shown.endsWith(tail, localPathCase);
    }

    bool readClosing()
    {
        const QByteArrayView footerStart = footerLine[0];
        const QByteArrayView between = footerLine[1];
        const QByteArrayView footerEnd = footerLine[2];
        if (!expectLine(spacer))
            return false;
        const std::optional<QByteArrayView> footer = nextLine();
        if (!footer)
            return false;
        // The address is written twice around the text between, so it is read from the halves
        // whatever it holds.
        const qsizetype innerSize = footer->size() - footerStart.size() - footerEnd.size();
        const qsizetype addressSize = (innerSize - between.size()) / 2;
        const bool shaped = innerSize >= between.size() && (innerSize - between.size()) % 2 == 0
                            && footer->startsWith(footerStart) && footer->endsWith(footerEnd);
        const QByteArrayView inner = shaped ? footer->sliced(footerStart.size(), innerSize) : QByteArrayView();
        if (!shaped || inner.sliced(addressSize, between.size()) != between
            || inner.first(addressSize) != inner.last(addressSize))
            return failHere(ReadMessage::lineUnreadable());
        // The address is the writer's own: it is checked, not kept.
        if (!text(inner.first(addressSize)))
            return false;
        for (const QByteArrayView line : closing) {
            if (!expectLine(line))
                return false;
        }
        return m_lines.rest().trimmed().isEmpty() || failHere(ReadMessage::trailingText());
    }

    Lines m_lines;
    PageDecoder m_decoder;
    const QString m_pageFolder;
    PageDocument m_page;
    qsizetype m_cellsPerRow = 0; // 0 until the first row is read
    QByteArray m_linkMiddle; // the first cell's bytes from the end of its link to its caption
    QByteArray m_linkBytes;  // the bytes of the link last read, in storage kept for the next
    QString m_relativeTail;  // of the link last read, when it is relative (see relativeTail)
    unsigned m_captionRules = ShortCaptions | FullCaptions;
    QString m_why;
};

// Whether the page starts with the head's first three lines, the title line being this format's own.
bool startsLikeClassicPage(QByteArrayView bytes)
{
    Lines lines(bytes);
    return lines.next() == head[0] && lines.next() == head[1] && lines.next() == head[2];
}

} // namespace

bool ClassicPage::recognises(QByteArrayView bytes)
{
    return startsLikeClassicPage(bytes);
}

std::optional<PageDocument> ClassicPage::read(QByteArrayView bytes, const QString &pageFolder, QString *whyNot)
{
    return ClassicPageReader(bytes, absoluteCleanPath(pageFolder, processCurrentDirectory())).read(whyNot);
}
