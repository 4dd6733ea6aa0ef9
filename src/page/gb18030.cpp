/*
 * Encodes and decodes GB18030 text between UTF-16 and bytes using two tables. twoByteCodePoints
 * gives the BMP code point of each two-byte code by its position, and fourByteRuns pairs the first
 * index of each run of four-byte codes with its first code point, the rest of the run following
 * one for one. Decoding reads the tables directly. Encoding uses two reverse lookups that are
 * built once, on first use. Code points above the BMP map arithmetically to four-byte indices from
 * supplementaryStart on.
 */
#include "gb18030.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

struct FourByteRun
{
    quint16 index;
    // The code point of the run's first index; the run's later indices map to the following code
    // points in order.
    char16_t codePoint;
};

#include "gb18030tables.inc"

// The trail bytes run from 0x40 to 0xFE with 0x7F left out, which is 191 - 1 = 190.
constexpr qsizetype twoByteTrails = 190;
constexpr quint32 supplementaryStart = 189000; // the four-byte index of 90308130, U+10000
// Four-byte indices below this number map into the BMP through fourByteRuns.
constexpr quint32 bmpFourByteCount = 39420;
// Marks a BMP code point that has no two-byte code.
constexpr quint16 noCode = 0xFFFF;

// The two-byte table's position of every code point of the BMP that has a two-byte code.
const std::array<quint16, 0x10000> &twoByteIndexOfCodePoint()
{
    // Held on the heap, so the 128 KiB array is never built on the stack. If a code point appears
    // more than once in the table, its last position wins.
    static const auto table = [] {
        auto built = std::make_unique<std::array<quint16, 0x10000>>();
        built->fill(noCode);
        for (quint16 i = 0; i < std::size(twoByteCodePoints); ++i)
            (*built)[twoByteCodePoints[i]] = i;
        return built;
    }();
    return *table;
}

// Writes the index as four digits with radices of 10, 126 and 10, and 126 for the lead byte. For
// example, 189000 gives 0x81 + 15, 0x30 + 0, 0x81 + 0 and 0x30 + 0, which is 90 30 81 30.
char *writeFourByte(quint32 index, char *out)
{
    *out++ = char(0x81 + index / 12600);
    *out++ = char(0x30 + index / 1260 % 10);
    *out++ = char(0x81 + index / 10 % 126);
    *out++ = char(0x30 + index % 10);
    return out;
}

quint32 fourByteIndexOf(char16_t codePoint)
{
    // The runs follow the codes; by code point they are in order but for the one that GB18030-2005
    // moved (U+E7C7), so the encoder searches a copy in that order.
    static const auto byCodePoint = [] {
        std::array<FourByteRun, std::size(fourByteRuns)> runs;
        std::copy(std::begin(fourByteRuns), std::end(fourByteRuns), runs.begin());
        std::sort(runs.begin(), runs.end(), [](const FourByteRun &a, const FourByteRun &b) { return a.codePoint < b.codePoint; });
        return runs;
    }();
    // Takes the last run whose first code point is at most codePoint, then adds the offset within
    // that run. codePoint must lie at or after the first run's code point.
    const auto run = std::upper_bound(byCodePoint.cbegin(), byCodePoint.cend(), codePoint,
                                      [](char16_t c, const FourByteRun &r) { return c < r.codePoint; }) - 1;
    return run->index + (codePoint - run->codePoint);
}

char16_t codePointOfFourByte(quint32 index)
{
    // The same search by index, over the table in its own order.
    const auto run = std::upper_bound(std::begin(fourByteRuns), std::end(fourByteRuns), index,
                                      [](quint32 i, const FourByteRun &r) { return i < r.index; }) - 1;
    return char16_t(run->codePoint + (index - run->index));
}

bool inRange(uchar byte, uchar low, uchar high)
{
    return byte >= low && byte <= high;
}

} // namespace

char *Gb18030::encodeTo(QStringView text, char *out)
{
    const std::array<quint16, 0x10000> &twoByteIndex = twoByteIndexOfCodePoint();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80) {
            *out++ = char(c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // A valid surrogate pair is one code point above the BMP and always takes four bytes.
            out = writeFourByte(supplementaryStart + QChar::surrogateToUcs4(c, text.at(++i).unicode()) - 0x10000, out);
        } else if (QChar::isSurrogate(c)) {
            *out++ = '?';
        } else if (const quint16 index = twoByteIndex[c]; index != noCode) {
            *out++ = char(0x81 + index / twoByteTrails);
            // For example, a trail of 0x3F gives 0x40 + 0x3F + 1 = 0x80, and the decoder maps 0x80
            // back to 0x80 - 0x40 - 1 = 0x3F.
            const int trail = index % twoByteTrails;
            *out++ = char(0x40 + trail + (trail >= 0x3F ? 1 : 0)); // 0x7F is no trail byte
        } else {
            out = writeFourByte(fourByteIndexOf(c), out);
        }
    }
    return out;
}

QByteArray Gb18030::encode(QStringView text)
{
    // Sized for the most bytes a code unit can produce, then cut to what encodeTo wrote.
    QByteArray bytes(text.size() * maxBytesPerCodeUnit, Qt::Uninitialized);
    bytes.truncate(encodeTo(text, bytes.data()) - bytes.constData());
    return bytes;
}

QString Gb18030::decode(QByteArrayView bytes, bool *invalid)
{
    QString text;
    text.reserve(bytes.size());
    // Past the end this reads 0, which fits no lead or trail range. A sequence cut short by the
    // end of the input therefore gets a replacement character for its lead byte, and decoding
    // resumes at the next byte.
    const auto byteAt = [&bytes](qsizetype i) { return i < bytes.size() ? uchar(bytes.at(i)) : uchar(0); };
    for (qsizetype i = 0; i < bytes.size();) {
        const uchar lead = byteAt(i);
        const uchar second = byteAt(i + 1);
        if (lead < 0x80) {
            text.append(QChar(lead));
            i += 1;
        } else if (inRange(lead, 0x81, 0xFE) && second != 0x7F && inRange(second, 0x40, 0xFE)) {
            text.append(QChar(twoByteCodePoints[(lead - 0x81) * twoByteTrails + second - 0x40 - (second > 0x7F ? 1 : 0)]));
            i += 2;
        } else if (inRange(lead, 0x81, 0xFE) && inRange(second, 0x30, 0x39) && inRange(byteAt(i + 2), 0x81, 0xFE)
                   && inRange(byteAt(i + 3), 0x30, 0x39)) {
            // The inverse of writeFourByte: 90 30 81 30 gives 15 * 12600 = 189000.
            const quint32 index = (lead - 0x81) * 12600 + (second - 0x30) * 1260 + (byteAt(i + 2) - 0x81) * 10
                                  + (byteAt(i + 3) - 0x30);
            if (index < bmpFourByteCount) {
                text.append(QChar(codePointOfFourByte(index)));
            } else if (index >= supplementaryStart && index - supplementaryStart < 0x100000) {
                const char32_t codePoint = 0x10000 + (index - supplementaryStart);
                text.append(QChar(QChar::highSurrogate(codePoint))).append(QChar(QChar::lowSurrogate(codePoint)));
            } else {
                text.append(QChar::ReplacementCharacter);
                *invalid = true;
            }
            i += 4;
        } else {
            text.append(QChar::ReplacementCharacter);
            *invalid = true;
            i += 1;
        }
    }
    return text;
}
