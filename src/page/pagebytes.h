#pragma once

#include "pageencoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringView>

#include <cstring>
#include <functional>

// A page's bytes in an encoding that equals ASCII on ASCII text (GB18030, UTF-8). With a device to
// write to, the bytes go there a chunk at a time: a page of a hundred thousand links is never
// held whole.
class PageBytes
{
public:
    PageBytes(const char *encoding, qsizetype expectedSize, QIODevice *device = nullptr);

    PageBytes &operator<<(QByteArrayView bytes)
    {
        char *out = room(bytes.size());
        std::memcpy(out, bytes.data(), size_t(bytes.size()));
        m_used += bytes.size();
        return *this;
    }

    // Only text that is not ASCII goes through the encoder.
    PageBytes &operator<<(QStringView text);

    // A whole number in decimal digits.
    PageBytes &appendNumber(qint64 number);

    // A link target, escaped straight into the page (see writeHrefText).
    PageBytes &appendHref(QStringView path);

    // The bytes of a file name, every one but the unreserved ("A-Z a-z 0-9 - . _ ~") as "%XX".
    PageBytes &appendPercentEncodedName(QStringView name);

    // Writes count items, rendered by render(bytes, first, end) for items [first, end) in blocks of
    // perBlock, each block into bytes of its own on the background pool; the blocks follow each
    // other in order, and only a few are held at once. Returns once all are rendered.
    using BlockRender = std::function<void(PageBytes &bytes, qsizetype first, qsizetype end)>;
    void appendInBlocks(qsizetype count, qsizetype perBlock, const BlockRender &render);

    // Hands a full chunk to the device.
    void flushIfFull()
    {
        if (m_device && m_used >= chunkSize)
            handOverChunk();
    }

    // Hands the rest to the device and waits until all is written; false when any write failed.
    bool flush();

    QByteArray take();

private:
    static constexpr qsizetype chunkSize = 1024 * 1024;

    // Where size more bytes go; m_used moves past what is written there. The array's size is its
    // room, which appending fills without Qt's checks for every piece.
    char *room(qsizetype size)
    {
        if (m_bytes.size() - m_used < size)
            grow(size);
        return m_bytes.data() + m_used;
    }
    void grow(qsizetype size);
    void handOverChunk();

    const char *m_encoding;
    QByteArray m_bytes;
    qsizetype m_used = 0;
    PageEncoder m_encoder;
    QIODevice *m_device;
    bool m_failed = false;
};
