#include "pathlist.h"

#include "system/filenamebytes.h"

#include <climits>

namespace {

// A path's bytes without the terminating NUL that PATH_MAX counts.
constexpr qsizetype longestPath = PATH_MAX - 1;

} // namespace

PathListReader::PathListReader(QIODevice &device)
    : m_device(device)
    , m_line(longestPath + 3, Qt::Uninitialized) // room for "\r\n" and readLine's NUL
{
}

PathListReader::Status PathListReader::next(QString *path)
{
    for (;;) {
        const qint64 read = m_device.readLine(m_line.data(), m_line.size());
        if (read <= 0)
            return read == 0 || m_device.atEnd() ? Status::End : Status::ReadError;
        ++m_lineNumber;
        QByteArrayView line(m_line.constData(), read);
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        // A line that filled the buffer without its end is longer than this too.
        if (line.size() > longestPath)
            return Status::LineTooLong;
        if (!line.isEmpty()) {
            *path = decodeFileName(line);
            return Status::Path;
        }
    }
}
