#include "system/filenamebytes.h"

#include <QVarLengthArray>

namespace {

// The length of the valid UTF-8 sequence at the start of bytes, or 0 when there is none.
qsizetype validSequenceLength(QByteArrayView bytes, char32_t *codePoint)
{
    const uchar lead = uchar(bytes.front());
    qsizetype length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        const uchar next = uchar(bytes.at(i));
        if ((next & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (next & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *codePoint = value;
    return length;
}

// Writes codePoint as UTF-8 at out; returns the end of what was written.
char *writeUtf8(char *out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        *out++ = char(codePoint);
    } else if (codePoint < 0x800) {
        *out++ = char(0xC0 | (codePoint >> 6));
        *out++ = char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        *out++ = char(0xE0 | (codePoint >> 12));
        *out++ = char(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = char(0x80 | (codePoint & 0x3F));
    } else {
        *out++ = char(0xF0 | (codePoint >> 18));
        *out++ = char(0x80 | ((codePoint >> 12) & 0x3F));
        *out++ = char(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = char(0x80 | (codePoint & 0x3F));
    }
    return out;
}

} // namespace

// Names are read by the hundred thousand; each is written through a pointer into storage on the
// stack, and ASCII, the common case, takes the shortest path. The name then takes just the room
// it needs: a million names kept at a code unit for each byte would hold half as much again, and
// every page of memory first touched costs.
QString decodeFileName(QByteArrayView bytes)
{
    QVarLengthArray<QChar, 1024> units(bytes.size()); // never more code units than bytes
    QChar *out = units.data();
    while (!bytes.isEmpty()) {
        const uchar byte = uchar(bytes.front());
        char32_t codePoint = 0;
        qsizetype length = 1;
        if (byte < 0x80) {
            *out++ = QChar(byte);
        } else if ((length = validSequenceLength(bytes, &codePoint)) > 0) {
            // Written as code units: a conversion from UCS-4 would drop a U+FEFF it takes for a
            // byte-order mark.
            if (QChar::requiresSurrogates(codePoint)) {
                *out++ = QChar(QChar::highSurrogate(codePoint));
                *out++ = QChar(QChar::lowSurrogate(codePoint));
            } else {
                *out++ = QChar(char16_t(codePoint));
            }
        } else {
            length = 1;
            *out++ = QChar(char16_t(0xDC00 + byte));
        }
        bytes = bytes.sliced(length);
    }
    return QString(units.constData(), out - units.constData());
}

char *encodeFileNameTo(QStringView name, char *out)
{
    qsizetype ascii = 0;
    for (; ascii < name.size() && name.at(ascii).unicode() < 0x80; ++ascii)
        *out++ = char(name.at(ascii).unicode());
    forEachNameCharacter(name.sliced(ascii), [&out](char32_t codePoint, bool rawByte) {
        if (rawByte)
            *out++ = char(codePoint);
        else if (codePoint >= 0xD800 && codePoint <= 0xDFFF) // a lone surrogate typed somewhere
            out = writeUtf8(out, QChar::ReplacementCharacter);
        else
            out = writeUtf8(out, codePoint);
    });
    return out;
}

QByteArray encodeFileName(QStringView name)
{
    QByteArray bytes(name.size() * 3, Qt::Uninitialized);
    bytes.truncate(encodeFileNameTo(name, bytes.data()) - bytes.constData());
    return bytes;
}
