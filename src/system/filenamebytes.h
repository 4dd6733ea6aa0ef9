#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// File names on Linux are bytes, mostly UTF-8. A name is held as text with every byte that is not
// part of valid UTF-8 kept as a lone low surrogate U+DC80..U+DCFF. Valid UTF-8 never decodes to a
// surrogate, so a lone one can only be such a byte, and decoding and encoding are exact inverses:
// no name is lost, altered or merged with another.

QString decodeFileName(QByteArrayView bytes);

// The bytes of a name held as decodeFileName holds it: UTF-8, with every kept byte restored.
QByteArray encodeFileName(QStringView name);
// The same bytes written at out, which has room for three bytes a code unit of name; returns the
// end of what was written.
char *encodeFileNameTo(QStringView name, char *out);

// Whether the code unit at i is a kept byte: a low surrogate U+DC80..U+DCFF that is not the
// second half of a surrogate pair.
inline bool isKeptByte(QStringView text, qsizetype i)
{
    const char16_t c = text.at(i).unicode();
    return c >= 0xDC80 && c <= 0xDCFF && (i == 0 || !text.at(i - 1).isHighSurrogate());
}

// Calls visit(codePoint, rawByte) for each character of name; rawByte is true when codePoint is a
// kept byte (0x80..0xFF) rather than a character.
template<typename Visit>
void forEachNameCharacter(QStringView name, Visit visit)
{
    const qsizetype size = name.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = name.at(i);
        if (c.isHighSurrogate() && i + 1 < size && name.at(i + 1).isLowSurrogate()) {
            visit(QChar::surrogateToUcs4(c, name.at(i + 1)), false);
            ++i;
        } else if (isKeptByte(name, i)) {
            visit(char32_t(c.unicode() - 0xDC00), true);
        } else {
            visit(char32_t(c.unicode()), false);
        }
    }
}
