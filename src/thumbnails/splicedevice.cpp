/*
 * Reads the source's spans back to back as one file: the constructor sums their lengths into the
 * size and opens read-only, and readData finds the span holding the current position, seeks the
 * source there and reads on through later spans.
 */
#include "splicedevice.h"

SplicedDevice::SplicedDevice(QIODevice *source, QList<std::pair<qint64, qint64>> spans)
    : m_source(source)
    , m_base(source->pos())
    , m_spans(std::move(spans))
{
    for (const auto &span : std::as_const(m_spans))
        m_size += span.second;
    open(QIODevice::ReadOnly);
}

qint64 SplicedDevice::readData(char *data, qint64 maxSize)
{
    qint64 done = 0;
    qint64 spanStart = 0; // where the span starts in what this device reads
    for (const auto &[offset, length] : std::as_const(m_spans)) {
        const qint64 at = pos() + done;
        if (done == maxSize)
            break;
        // Spans ending at or before the position are skipped; with spans (0,10),(20,5) and
        // position 12, the second span gives within 2 and seeks to base + 22.
        if (at < spanStart + length) {
            const qint64 within = at - spanStart;
            const qint64 wanted = qMin(length - within, maxSize - done);
            if (!m_source->seek(m_base + offset + within))
                return -1;
            const qint64 got = m_source->read(data + done, wanted);
            if (got < 0)
                return -1;
            done += got;
            // A short read stops here, so that the next span's bytes never follow a gap.
            if (got < wanted)
                break;
        }
        spanStart += length;
    }
    return done;
}
