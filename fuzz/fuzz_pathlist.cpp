// A list of paths as --from-file reads it, from any bytes: every path is a non-empty line that a
// file system could take, and the reader comes to an end.
#include "commandline/pathlist.h"
#include "fuzzcheck.h"
#include "system/filenamebytes.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <climits>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer device(&bytes);
    FUZZ_CHECK(device.open(QIODevice::ReadOnly));
    const qsizetype lines = bytes.count('\n') + 1;

    PathListReader reader(device);
    QString path;
    qsizetype paths = 0;
    qint64 lastLine = 0;
    PathListReader::Status status;
    while ((status = reader.next(&path)) == PathListReader::Status::Path) {
        FUZZ_CHECK(++paths <= lines);
        FUZZ_CHECK(!path.isEmpty() && !path.contains(QLatin1Char('\n')));
        const QByteArray pathBytes = encodeFileName(path);
        FUZZ_CHECK(pathBytes.size() <= PATH_MAX && bytes.contains(pathBytes));
        FUZZ_CHECK(reader.lineNumber() > lastLine && reader.lineNumber() <= lines);
        lastLine = reader.lineNumber();
    }
    FUZZ_CHECK(status != PathListReader::Status::ReadError);
    if (status == PathListReader::Status::LineTooLong)
        FUZZ_CHECK(reader.lineNumber() > lastLine && reader.lineNumber() <= lines);
    return 0;
}
