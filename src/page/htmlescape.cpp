#include "htmlescape.h"

#include "filenamebytes.h"

#include <QDir>

namespace {

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

// Applies replacementFor to every character; most names have nothing to replace, so they are
// returned as they are without building a copy.
template<typename Replacement>
QString replaced(const QString &text, Replacement replacementFor)
{
    qsizetype first = 0;
    while (first < text.size() && replacementFor(text.at(first)).isNull())
        ++first;
    if (first == text.size())
        return text;
    QString result = text.left(first);
    for (qsizetype i = first; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QString replacement = replacementFor(c);
        if (replacement.isNull())
            result.append(c);
        else
            result.append(replacement);
    }
    return result;
}

QString percentEncoded(uint byte)
{
    return QStringLiteral("%%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

QString characterReference(QChar c)
{
    return QStringLiteral("&#%1;").arg(c.unicode());
}

} // namespace

QString hrefText(const QString &path)
{
    // Backslash is a path separator in URLs; only where it is not the platform's separator is it
    // a character of a file name that must stay one.
    const bool backslashIsName = QDir::separator() != QLatin1Char('\\');
    return replaced(path, [backslashIsName](QChar c) {
        switch (c.unicode()) {
        case '&':
            return QStringLiteral("&amp;");
        case '\'':
        case '#':
        case '?':
        case '%':
            return percentEncoded(c.unicode());
        case '\\':
            return backslashIsName ? percentEncoded(c.unicode()) : QString();
        default:
            if (isRawFileNameByte(c)) // the link reaches the file by its very bytes
                return percentEncoded(rawFileNameByte(c));
            return isControl(c) ? percentEncoded(c.unicode()) : QString();
        }
    });
}

QString captionText(const QString &caption)
{
    return replaced(caption, [](QChar c) {
        switch (c.unicode()) {
        case '&':
            return QStringLiteral("&amp;");
        case '<':
            return QStringLiteral("&lt;");
        case '>':
            return QStringLiteral("&gt;");
        default:
            if (isRawFileNameByte(c))
                return QString(QChar::ReplacementCharacter);
            return isControl(c) ? characterReference(c) : QString();
        }
    });
}

QString faceAttributeText(const QString &face)
{
    return replaced(face, [](QChar c) {
        switch (c.unicode()) {
        case '&':
            return QStringLiteral("&amp;");
        case '\'':
            return QStringLiteral("&#39;");
        default:
            return QString();
        }
    });
}
