#include "pngchunks.h"

#include <QIODevice>
#include <QtEndian>

namespace {

constexpr QByteArrayView signature("\x89PNG\r\n\x1A\n", 8);
// The chunk's length, type and checksum around its data.
constexpr qint64 framing = 12;
// A keyword of 79 bytes, its NUL, and iTXt's compression flag.
constexpr qint64 textHead = 81;

bool isText(QByteArrayView type)
{
    return type == "tEXt" || type == "zTXt" || type == "iTXt";
}

// The keyword and what the text may inflate to, from the start of a text chunk's data; nothing
// when it has no keyword.
std::optional<PngChunks::Text> textOf(QByteArrayView type, QByteArrayView head, qint64 dataLength)
{
    const qsizetype keywordEnd = head.indexOf('\0');
    if (keywordEnd < 1)
        return std::nullopt;
    // zTXt is always compressed; iTXt when the byte after its keyword says so.
    const bool compressed = type == "zTXt" || (type == "iTXt" && keywordEnd + 1 < head.size() && head.at(keywordEnd + 1) != 0);
    PngChunks::Text text;
    text.keyword = head.first(keywordEnd).toByteArray();
    text.mostBytes = compressed ? dataLength * PngChunks::deflateRatio : dataLength;
    return text;
}

} // namespace

std::optional<PngChunks> PngChunks::read(QIODevice *device)
{
    const qint64 start = device->pos();
    const auto walk = [&]() -> std::optional<PngChunks> {
        if (device->read(signature.size()) != signature)
            return std::nullopt;
        PngChunks chunks;
        qint64 offset = signature.size();
        for (qint64 count = 0; count < mostChunks; ++count) {
            const QByteArray header = device->read(8);
            if (header.size() != 8)
                return std::nullopt;
            // A length past 2^31 - 1 is not PNG's.
            const qint64 length = qFromBigEndian<quint32>(header.constData());
            const QByteArrayView type = QByteArrayView(header).sliced(4);
            if (length > 0x7FFFFFFF)
                return std::nullopt;
            qint64 skipped = length + 4;
            if (isText(type)) {
                const QByteArray head = device->read(qMin(length, textHead));
                std::optional<Text> text = textOf(type, head, length);
                if (!text || chunks.m_texts.size() == mostTexts)
                    return std::nullopt;
                text->offset = offset;
                text->size = length + framing;
                chunks.m_texts.append(std::move(*text));
                skipped -= head.size();
            }
            offset += length + framing;
            if (type == "IEND") {
                chunks.m_size = offset;
                return start + offset <= device->size() ? std::optional(chunks) : std::nullopt;
            }
            if (device->pos() + skipped > device->size() || !device->seek(device->pos() + skipped))
                return std::nullopt;
        }
        return std::nullopt;
    };
    std::optional<PngChunks> chunks = walk();
    if (!device->seek(start))
        return std::nullopt;
    return chunks;
}

qint64 PngChunks::mostTextBytes() const
{
    qint64 bytes = 0;
    for (const Text &text : m_texts)
        bytes += text.mostBytes;
    return bytes;
}
