#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <optional>

class QIODevice;

// The chunks of a PNG file as their headers give them, read without decoding: where its text
// chunks lie (tEXt, zTXt, iTXt), their keywords and the most each may inflate to. The PNG
// decoder inflates every text chunk it meets and turns it into text; a picture is handed to it
// without those that are not needed (see SplicedDevice).
class PngChunks
{
public:
    // More text chunks than this are not looked through: a picture holds a handful.
    static constexpr int mostTexts = 64;
    // Nor more chunks of all kinds: encoders split the pixels into chunks of 8 KB and more.
    static constexpr qint64 mostChunks = 1'000'000;
    // The most that deflate inflates one byte to.
    static constexpr qint64 deflateRatio = 1032;

    struct Text
    {
        qint64 offset = 0;    // of the chunk's length field, from the file's start
        qint64 size = 0;      // of the whole chunk: length, type, data and checksum
        QByteArray keyword;   // Latin-1, 1 to 79 bytes
        qint64 mostBytes = 0; // what its text may inflate to: itself, or deflateRatio times itself
    };

    // The chunks of the PNG file at the device's position, which is kept; nothing for a file that
    // is not a whole PNG (its signature, then chunks up to IEND), or holds more chunks than the
    // limits above.
    static std::optional<PngChunks> read(QIODevice *device);

    const QList<Text> &texts() const { return m_texts; }
    // The file's size up to and with its IEND chunk.
    qint64 size() const { return m_size; }
    // The most that all its text may inflate to.
    qint64 mostTextBytes() const;

    // The stretches of the file, as (offset, size), without the text chunks that keep refuses.
    template<typename Keep>
    QList<std::pair<qint64, qint64>> spansKeeping(Keep keep) const
    {
        QList<std::pair<qint64, qint64>> spans;
        qint64 from = 0;
        for (const Text &text : m_texts) {
            if (keep(text))
                continue;
            spans.append({from, text.offset - from});
            from = text.offset + text.size;
        }
        spans.append({from, m_size - from});
        return spans;
    }

private:
    QList<Text> m_texts;
    qint64 m_size = 0;
};
