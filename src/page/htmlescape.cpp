/*
 * Escapes texts for each place they go in a generated HTML page, and reads some of them back.
 * Element, attribute, CSS and script-JSON texts are built through the template replaced, which
 * asks a per-character function for a replacement and copies the text only once something changes.
 * Link addresses are built byte by byte from a file name's bytes, percent-escaping them and
 * writing "&" as "&amp;". attributeBytes and hrefBytes reverse attributeText and writeHrefText,
 * and fail on any reference or escape those two never write.
 */
#include "htmlescape.h"

#include "system/filenamebytes.h"

#include <QDir>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

bool isControl(char32_t c)
{
    // C0 controls and DEL; element text turns them into references and hrefs percent-encode them.
    return c < 0x20 || c == 0x7F;
}

// Applies replacementFor to every character; most texts have nothing to replace, so they are
// returned as they are without building a copy. replacementFor sees the text and the position,
// since a surrogate is read together with its neighbour.
template<typename Replacement>
QString replaced(const QString &text, Replacement replacementFor)
{
    // Finds the first character that needs a replacement; if there is none, the shared input is
    // returned without an allocation. The loop below asks about position first again, so
    // replacementFor must give the same answer both times.
    qsizetype first = 0;
    while (first < text.size() && replacementFor(text, first).isNull())
        ++first;
    if (first == text.size())
        return text;
    QString result = text.left(first);
    for (qsizetype i = first; i < text.size(); ++i) {
        const QString replacement = replacementFor(text, i);
        if (replacement.isNull())
            result.append(text.at(i));
        else
            result.append(replacement);
    }
    return result;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // -1 marks a character that is not a hex digit, which hrefBytes takes as a malformed escape.
    return -1;
}

QString characterReference(QChar c)
{
    // A decimal reference: U+0007 gives "&#7;".
    return QStringLiteral("&#%1;").arg(c.unicode());
}

// What elementText writes for the character at i; a null text where the character stays.
QString elementReplacement(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    switch (c.unicode()) {
    case '&':
        return QStringLiteral("&amp;");
    case '<':
        return QStringLiteral("&lt;");
    case '>':
        return QStringLiteral("&gt;");
    default:
        // Positions that isKeptByte selects show U+FFFD; other controls become numeric references,
        // and every other character stays (a null result).
        if (isKeptByte(text, i))
            return QString(QChar::ReplacementCharacter);
        return isControl(c.unicode()) ? characterReference(c) : QString();
    }
}

bool isBidiControl(char16_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

char *writeHrefText(QStringView path, char *out)
{
    // Backslash is a path separator in URLs; only where it is not the platform's separator is it
    // a character of a file name that must stay one.
    static const bool backslashIsName = QDir::separator() != QLatin1Char('\\');
    const auto mustEncode = [](uchar byte) {
        switch (byte) {
        case ' ':
        case '\'':
        case '#':
        case '?':
        case '%':
            return true;
        case '\\':
            return backslashIsName;
        default:
            return byte >= 0x80 || isControl(byte);
        }
    };
    // The name's bytes first: on the stack for any path a file system takes.
    constexpr qsizetype longPath = 4096;
    // Sized at three bytes a code unit: 12288 bytes on the stack for up to 4096 code units, a heap
    // array beyond that.
    char stackBytes[longPath * 3];
    QByteArray heapBytes;
    char *bytes = stackBytes;
    if (path.size() > longPath) {
        heapBytes.resize(path.size() * 3);
        bytes = heapBytes.data();
    }
    const char *bytesEnd = encodeFileNameTo(path, bytes);
    for (const char *c = bytes; c != bytesEnd; ++c) {
        const uchar byte = uchar(*c);
        // The href is a single-quoted HTML attribute, so "&" is written as a reference rather than
        // "%26", and hrefBytes reads it back. Because "'" is percent-encoded, the value cannot end
        // early.
        if (byte == '&') {
            out = std::copy_n("&amp;", 5, out);
        } else if (mustEncode(byte)) {
            out = writePercentEscape(byte, out);
        } else {
            *out++ = char(byte);
        }
    }
    return out;
}

QByteArray hrefText(const QString &path)
{
    QByteArray href(maxHrefSize(path.size()), Qt::Uninitialized);
    // maxHrefSize allows five output bytes for every encoded byte; the array is then cut to what
    // was actually written.
    href.truncate(writeHrefText(path, href.data()) - href.constData());
    return href;
}

QString elementText(const QString &text)
{
    return replaced(text, elementReplacement);
}

QString elementTextInTrueOrder(const QString &text)
{
    return replaced(text, [](const QString &value, qsizetype i) {
        const char16_t c = value.at(i).unicode();
        // toUpper capitalises the hex digits that arg writes in lower case, so U+202E gives
        // "⟨U+202E⟩".
        if (isBidiControl(c))
            return QStringLiteral("\u27E8U+%1\u27E9").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
        return elementReplacement(value, i);
    });
}

QString attributeText(const QString &text, QChar quote)
{
    return replaced(text, [quote](const QString &value, qsizetype i) {
        const QChar c = value.at(i);
        if (c == u'&')
            return QStringLiteral("&amp;");
        if (c != quote)
            return QString();
        // Only the chosen quotation mark is escaped, because the other one cannot end the value.
        return c == u'"' ? QStringLiteral("&quot;") : QStringLiteral("&#39;");
    });
}

std::optional<QByteArray> attributeBytes(QByteArrayView attribute, char quote)
{
    const std::pair<QByteArrayView, char> references[] = {{"&amp;", '&'},
                                                          {quote == '"' ? "&quot;" : "&#39;", quote}};
    QByteArray bytes;
    bytes.reserve(attribute.size());
    for (qsizetype i = 0; i < attribute.size(); ++i) {
        const QByteArrayView rest = attribute.sliced(i);
        if (rest.front() != '&') {
            bytes.append(rest.front());
            continue;
        }
        const auto reference = std::find_if(std::begin(references), std::end(references),
                                            [&rest](const auto &r) { return rest.startsWith(r.first); });
        if (reference == std::end(references))
            return std::nullopt;
        bytes.append(reference->second);
        // Skips the rest of the reference; the loop's ++i then steps past its last character.
        i += reference->first.size() - 1;
    }
    return bytes;
}

bool hrefBytes(QByteArrayView href, QByteArray *bytes)
{
    // Every escape shrinks to a single byte, so the output never exceeds the input; the array is
    // sized to href and truncated at the end.
    bytes->resize(href.size());
    char *out = bytes->data();
    for (qsizetype i = 0; i < href.size(); ++i) {
        const char c = href.at(i);
        if (c == '%') {
            // Both digits must be present and hex: "%2F" gives 0x2F, while a "%2" at the end or
            // "%G1" fails.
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
            // Skips the remaining four characters of "&amp;".
            i += 4;
        } else {
            *out++ = c;
        }
    }
    bytes->truncate(out - bytes->constData());
    return true;
}

QString cssString(const QString &text)
{
    QString quoted = QStringLiteral("'");
    for (const QChar c : text) {
        // Quote and backslash are escaped with a backslash. "<" and controls become a hex escape
        // closed by a space, so a following hex digit is not read into it: "<" gives "\3c ".
        // Escaping "<" keeps "</style" out of the text.
        if (c == QLatin1Char('\'') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('<') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            quoted += QStringLiteral("\\%1 ").arg(c.unicode(), 0, 16);
        else
            quoted += c;
    }
    return quoted + QLatin1Char('\'');
}

QString scriptJsonString(const QString &text)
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
