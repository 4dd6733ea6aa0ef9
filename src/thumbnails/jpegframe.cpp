#include "jpegframe.h"

#include <QByteArray>
#include <QIODevice>

#include <cstring>

namespace {

constexpr int startOfImage = 0xD8;
constexpr int endOfImage = 0xD9;
constexpr int startOfScan = 0xDA;

bool isStartOfFrame(int marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Baseline and extended sequential Huffman coding. Every other kind of frame (progressive,
// lossless, arithmetic coding, hierarchical) libjpeg decodes into whole-image buffers.
bool isSequential(int marker)
{
    return marker == 0xC0 || marker == 0xC1;
}

// Markers that stand alone, without a length: restarts and TEM.
bool standsAlone(int marker)
{
    return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01;
}

// The bytes of a device read ahead in blocks, for a walk over markers that may cross the whole
// file.
class ByteStream
{
public:
    explicit ByteStream(QIODevice *device)
        : m_device(device)
    {
    }

    // The next byte, or -1 at the end.
    int next()
    {
        if (m_at == m_buffer.size() && !refill())
            return -1;
        return uchar(m_buffer.at(m_at++));
    }

    // A big-endian 16-bit number, or -1 at the end.
    int twoBytes()
    {
        const int high = next();
        const int low = next();
        return high < 0 || low < 0 ? -1 : high << 8 | low;
    }

    bool skip(qint64 count)
    {
        if (count < 0)
            return false;
        const qint64 buffered = qMin<qint64>(count, m_buffer.size() - m_at);
        m_at += buffered;
        count -= buffered;
        return count == 0 || m_device->seek(m_device->pos() + count);
    }

    // The next marker after entropy-coded data, where a 0xFF byte is followed by a zero (a
    // stuffed 0xFF), a restart marker, or more 0xFF (fill); -1 at the end.
    int nextMarker()
    {
        for (;;) {
            const char *data = m_buffer.constData() + m_at;
            const void *found = std::memchr(data, 0xFF, size_t(m_buffer.size() - m_at));
            if (!found) {
                m_at = m_buffer.size();
                if (!refill())
                    return -1;
                continue;
            }
            m_at += static_cast<const char *>(found) - data + 1;
            int marker = next();
            while (marker == 0xFF)
                marker = next();
            if (marker < 0 || (marker != 0 && !(marker >= 0xD0 && marker <= 0xD7)))
                return marker;
        }
    }

private:
    bool refill()
    {
        m_buffer = m_device->read(64 * 1024);
        m_at = 0;
        return !m_buffer.isEmpty();
    }

    QIODevice *m_device;
    QByteArray m_buffer;
    qsizetype m_at = 0;
};

// A marker where the headers expect one: 0xFF, any fill bytes, then the marker.
int headerMarker(ByteStream &stream)
{
    if (stream.next() != 0xFF)
        return -1;
    int marker = stream.next();
    while (marker == 0xFF)
        marker = stream.next();
    return marker;
}

// Counts the scans after the first one, to the end of the image.
int laterScans(ByteStream &stream)
{
    int scans = 0;
    for (;;) {
        const int marker = stream.nextMarker();
        if (marker < 0 || marker == endOfImage)
            return scans;
        if (standsAlone(marker))
            continue;
        if (marker == startOfScan)
            ++scans;
        // The segment's own bytes (a scan's header, a table) may hold 0xFF: they are skipped.
        const int length = stream.twoBytes();
        if (length < 2 || !stream.skip(length - 2))
            return scans;
    }
}

std::optional<JpegFrame> walkHeaders(ByteStream &stream)
{
    if (stream.next() != 0xFF || stream.next() != startOfImage)
        return std::nullopt;
    std::optional<JpegFrame> frame;
    for (;;) {
        const int marker = headerMarker(stream);
        if (marker < 0 || marker == endOfImage)
            return std::nullopt;
        if (standsAlone(marker))
            continue;
        const int length = stream.twoBytes();
        if (length < 2)
            return std::nullopt;
        qint64 rest = length - 2;
        if (isStartOfFrame(marker) && !frame) {
            // Precision, height, width, components; a height of 0 is given later, which libjpeg
            // does not support.
            stream.next();
            frame = JpegFrame{};
            frame->height = stream.twoBytes();
            frame->width = stream.twoBytes();
            frame->components = stream.next();
            frame->wholeImage = !isSequential(marker);
            if (frame->height <= 0 || frame->width <= 0 || frame->components <= 0)
                return std::nullopt;
            rest -= 6;
        } else if (marker == startOfScan) {
            if (!frame)
                return std::nullopt;
            const int scanComponents = stream.next();
            frame->wholeImage = frame->wholeImage || scanComponents < frame->components;
            if (scanComponents < 0 || !stream.skip(rest - 1))
                return std::nullopt;
            if (frame->wholeImage)
                frame->scans += laterScans(stream);
            return frame;
        }
        if (!stream.skip(rest))
            return std::nullopt;
    }
}

} // namespace

std::optional<JpegFrame> readJpegFrame(QIODevice *device)
{
    const qint64 start = device->pos();
    ByteStream stream(device);
    const std::optional<JpegFrame> frame = walkHeaders(stream);
    if (!device->seek(start))
        return std::nullopt;
    return frame;
}
