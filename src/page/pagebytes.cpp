/*
 * Builds a page's bytes in a buffer whose size is its room and whose m_used marks the filled end;
 * each append asks room() for space, writes through a raw pointer, then moves m_used past what it
 * wrote. With a device, flushIfFull and flush hand the filled bytes over and reuse the same room;
 * without one, take hands the whole buffer out. appendInBlocks renders long lists on the
 * background pool into device-less PageBytes and appends them in order.
 */
#include "pagebytes.h"

#include "system/backgroundpool.h"
#include "system/filenamebytes.h"
#include "htmlescape.h"
#include "system/largeheap.h"

#include <QScopeGuard>
#include <QThreadPool>
#include <QVarLengthArray>
#include <QtConcurrent/QtConcurrentMap>

#include <charconv>
#include <utility>

PageBytes::PageBytes(const char *encoding, qsizetype expectedSize, QIODevice *device)
    : m_encoding(encoding)
    , m_encoder(encoding)
    , m_device(device)
{
    // The 64 KiB past a chunk lets appends run over chunkSize before flushIfFull is called without
    // growing the buffer.
    m_bytes.resize(device ? chunkSize + 64 * 1024 : std::max<qsizetype>(expectedSize, 64));
}

PageBytes &PageBytes::operator<<(QStringView text)
{
    const char16_t *chars = text.utf16();
    char *out = room(text.size());
    qsizetype i = 0;
    // ASCII is copied byte for byte, which holds because the encoding equals ASCII there; the room
    // asked for covers these bytes.
    for (; i < text.size() && chars[i] < 0x80; ++i)
        out[i] = char(chars[i]);
    m_used += i;
    if (i < text.size()) {
        const QStringView rest = text.sliced(i);
        // room may reallocate, so the encoder's end pointer is turned back into m_used only after
        // it has written.
        char *end = m_encoder.appendToBuffer(room(m_encoder.requiredSpace(rest.size())), rest);
        m_used = end - m_bytes.constData();
    }
    return *this;
}

PageBytes &PageBytes::appendNumber(qint64 number)
{
    constexpr qsizetype longest = 20; // "-9223372036854775808"
    char *out = room(longest);
    m_used = std::to_chars(out, out + longest, number).ptr - m_bytes.constData();
    return *this;
}

PageBytes &PageBytes::appendHref(QStringView path)
{
    m_used = writeHrefText(path, room(maxHrefSize(path.size()))) - m_bytes.constData();
    return *this;
}

PageBytes &PageBytes::appendPercentEncodedName(QStringView name)
{
    // Three bytes per UTF-16 unit bound the name's bytes, and each byte may become a
    // three-character "%XX", hence the second factor of 3.
    QVarLengthArray<char, 1024> bytes(3 * name.size());
    const char *end = encodeFileNameTo(name, bytes.data());
    char *out = room(3 * (end - bytes.constData()));
    for (const char *c = bytes.constData(); c != end; ++c) {
        const uchar byte = uchar(*c);
        if (isUnreservedInAddress(byte))
            *out++ = char(byte);
        else
            out = writePercentEscape(byte, out);
    }
    m_used = out - m_bytes.constData();
    return *this;
}

void PageBytes::appendInBlocks(qsizetype count, qsizetype perBlock, const BlockRender &render)
{
    if (count <= 0)
        return;
    // Enough blocks at once to keep every thread busy while the last of them is still rendered; a
    // wave is rendered while the one before it is appended and written.
    const qsizetype waveSize = 4 * std::max(1, backgroundPool()->maxThreadCount()) * perBlock;
    const auto renderWave = [&](qsizetype waveStart) {
        QList<qsizetype> firsts;
        for (qsizetype first = waveStart; first < std::min(count, waveStart + waveSize); first += perBlock)
            firsts.append(first);
        return QtConcurrent::mapped(backgroundPool(), std::move(firsts), [&](qsizetype first) {
            backThreadHeapWithHugePages();
            PageBytes block(m_encoding, 256 * perBlock);
            render(block, first, std::min(count, first + perBlock));
            return block.take();
        });
    };
    QFuture<QByteArray> next = renderWave(0);
    // Should a block fail, nothing rendered outlives what it renders from.
    const auto waitForNext = qScopeGuard([&next] { next.waitForFinished(); });
    for (qsizetype waveStart = 0; waveStart < count; waveStart += waveSize) {
        const QFuture<QByteArray> wave =
            std::exchange(next, waveStart + waveSize < count ? renderWave(waveStart + waveSize) : QFuture<QByteArray>());
        // results() waits for the whole wave and gives the blocks in the order of their firsts, so
        // item order is kept while the next wave renders.
        for (const QByteArray &block : wave.results()) {
            *this << block;
            flushIfFull();
        }
    }
}

bool PageBytes::flush()
{
    handOverChunk();
    return !m_failed;
}

QByteArray PageBytes::take()
{
    m_bytes.truncate(m_used);
    m_used = 0;
    return std::move(m_bytes);
}

void PageBytes::grow(qsizetype size)
{
    // Growth at least doubles: size 64 with 60 used, asking for 10, becomes max(128, 70) = 128.
    m_bytes.resize(std::max(2 * m_bytes.size(), m_used + size));
}

void PageBytes::handOverChunk()
{
    // Once a write fails, m_failed short-circuits every later write, so flush keeps returning
    // false.
    m_failed = m_failed || m_device->write(m_bytes.constData(), m_used) != m_used;
    m_used = 0; // the room stays for the next chunk
}
