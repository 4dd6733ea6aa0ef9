/*
 * Converts file names between bytes and QString without losing any byte. decodeFileName reads
 * valid UTF-8 as UTF-16 and keeps every other byte b as the lone surrogate U+DC00 + b.
 * encodeFileName writes each code point back as UTF-8. forEachNameCharacter delivers those
 * raw-byte surrogates flagged, and each is written back as its single byte. A name that was
 * decoded and then encoded therefore gives back its original bytes.
 */
#include "filenamebytes.h"

namespace {

// The length of the valid UTF-8 sequence at the start of bytes, or 0 when there is none.
qsizetype validSequenceLength(QByteArrayView bytes, char32_t *codePoint)
{
    // The caller passes at least one byte. Leads 0xC0 and 0xC1 could only start overlong forms,
    // and leads above 0xF4 could only encode values above U+10FFFF, so all of them fall to the
    // final branch.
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
    // Overlong forms, values above U+10FFFF and encoded surrogates are refused, so each of their
    // bytes is kept raw. For example, E0 80 80 gives 0, which is below 0x800, and becomes three
    // raw bytes.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *codePoint = value;
    return length;
}

void appendUtf8(QByteArray &bytes, char32_t codePoint)
{
    if (codePoint < 0x80) {
        // Standard UTF-8. For example, U+00E9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
        bytes.append(char(codePoint));
    } else if (codePoint < 0x800) {
        bytes.append(char(0xC0 | (codePoint >> 6)));
        bytes.append(char(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        bytes.append(char(0xE0 | (codePoint >> 12)));
        bytes.append(char(0x80 | ((codePoint >> 6) & 0x3F)));
        bytes.append(char(0x80 | (codePoint & 0x3F)));
    } else {
        bytes.append(char(0xF0 | (codePoint >> 18)));
        bytes.append(char(0x80 | ((codePoint >> 12) & 0x3F)));
        bytes.append(char(0x80 | ((codePoint >> 6) & 0x3F)));
        bytes.append(char(0x80 | (codePoint & 0x3F)));
    }
}

} // namespace

QString decodeFileName(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    while (!bytes.isEmpty()) {
        const uchar byte = uchar(bytes.front());
        char32_t codePoint = 0;
        qsizetype length = 1;
        if (byte < 0x80) {
            name.append(QChar(byte));
        } else if ((length = validSequenceLength(bytes, &codePoint)) > 0) {
            // Appended as code units: a conversion from UCS-4 would drop a U+FEFF it takes for a
            // byte-order mark.
            if (QChar::requiresSurrogates(codePoint)) {
                name.append(QChar(QChar::highSurrogate(codePoint)));
                name.append(QChar(QChar::lowSurrogate(codePoint)));
            } else {
                name.append(QChar(char16_t(codePoint)));
            }
        } else {
            // Any byte here is at least 0x80, so the result lies in U+DC80 to U+DCFF. For example,
            // 0xFF becomes U+DCFF.
            length = 1;
            name.append(QChar(char16_t(0xDC00 + byte)));
        }
        bytes = bytes.sliced(length);
    }
    return name;
}

QByteArray encodeFileName(QStringView name)
{
    QByteArray bytes;
    // Three bytes per UTF-16 unit is enough: a BMP character takes at most 3 bytes, and a
    // surrogate pair takes 4 bytes for its 2 units.
    bytes.reserve(name.size() * 3);
    forEachNameCharacter(name, [&bytes](char32_t codePoint, bool rawByte) {
        if (rawByte)
            bytes.append(char(codePoint));
        else if (codePoint >= 0xD800 && codePoint <= 0xDFFF) // a lone surrogate typed somewhere
            appendUtf8(bytes, QChar::ReplacementCharacter);
        else
            appendUtf8(bytes, codePoint);
    });
    return bytes;
}
