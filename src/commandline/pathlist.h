#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// Reads a list of paths, one a line, from a device a line at a time, so that an endless or huge
// list never has to fit in memory.
class PathListReader
{
public:
    enum class Status { Path, End, LineTooLong, ReadError };

    explicit PathListReader(QIODevice &device);

    // The next path: empty lines are skipped, "\n" and "\r\n" end a line, and on Linux a path keeps
    // every byte of its line. A line longer than any path can be is refused.
    Status next(QString *path);
    // The line of the last path or fault, counted from 1.
    qint64 lineNumber() const { return m_lineNumber; }

private:
    QIODevice &m_device;
    QByteArray m_line;
    qint64 m_lineNumber = 0;
};
