#include "htmlescape.h"

#include "filenamebytes.h"

#include <QDir>

#include <algorithm>

namespace {

bool isControl(char32_t c)
{
    return c < 0x20 || c == 0x7F;
}

// Applies replacementFor to every character; most texts have nothing to replace, so they are
// returned as they are without building a copy. replacementFor sees the text and the position,
// since a surrogate is read together with its neighbour.
template<typename Replacement>
QString replaced(const QString &text, Replacement replacementFor)
{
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

QString characterReference(QChar c)
{
    return QStringLiteral("&#%1;").arg(c.unicode());
}

// What captionText writes for the character at i; a null text where the character stays.
QString captionReplacement(const QString &text, qsizetype i)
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
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    // The name's bytes first: on the stack for any path a file system takes.
    constexpr qsizetype longPath = 4096;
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
        if (byte == '&') {
            out = std::copy_n("&amp;", 5, out);
        } else if (mustEncode(byte)) {
            *out++ = '%';
            *out++ = hexDigits[byte >> 4];
            *out++ = hexDigits[byte & 0xF];
        } else {
            *out++ = char(byte);
        }
    }
    return out;
}

QByteArray hrefText(const QString &path)
{
    QByteArray href(maxHrefSize(path.size()), Qt::Uninitialized);
    href.truncate(writeHrefText(path, href.data()) - href.constData());
    return href;
}

QString captionText(const QString &caption)
{
    return replaced(caption, captionReplacement);
}

QString captionTextInTrueOrder(const QString &caption)
{
    return replaced(caption, [](const QString &text, qsizetype i) {
        const char16_t c = text.at(i).unicode();
        if (isBidiControl(c))
            return QStringLiteral("\u27E8U+%1\u27E9").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
        return captionReplacement(text, i);
    });
}

QString faceAttributeText(const QString &face)
{
    return replaced(face, [](const QString &text, qsizetype i) {
        switch (text.at(i).unicode()) {
        case '&':
            return QStringLiteral("&amp;");
        case '\'':
            return QStringLiteral("&#39;");
        default:
            return QString();
        }
    });
}
