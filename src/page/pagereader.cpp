#include "pagereader.h"

#include "classicpage.h"
#include "filenamebytes.h"
#include "localpaths.h"
#include "modernpage.h"
#include "pagereadertexts.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include "regularfile.h"

#include <cerrno>
#include <fcntl.h>
#endif

std::optional<PageDocument> readPage(QByteArrayView bytes, const QString &pageFolder, QString *whyNot)
{
    if (ClassicPage::recognises(bytes))
        return ClassicPage::read(bytes, pageFolder, whyNot);
    return ModernPage::read(bytes, pageFolder, whyNot);
}

namespace {

// Opens the page for reading by the bytes of its name, which Qt's own encoding of names does not
// keep when they are not UTF-8. Only a regular file is read: a named pipe, a device or a socket
// could be endless or wait for a writer, so it is refused before it is read, and opening one to
// find out does not wait.
bool openPageFile(QFile &file, const QString &fileName, QString *error)
{
#ifdef Q_OS_UNIX
    int fd = -1;
    struct stat status;
    switch (openRegularFile(AT_FDCWD, encodeFileName(fileName).constData(), 0, &fd, &status)) {
    case Opened::Nothing:
        *error = qt_error_string(errno);
        return false;
    case Opened::SomethingElse:
        *error = notRegularFileReason(status.st_mode);
        return false;
    case Opened::RegularFile:
        break;
    }
    return file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
#else
    file.setFileName(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    return true;
#endif
}

} // namespace

std::optional<PageDocument> readPageFile(const QString &fileName, QString *whyNot)
{
    QFile file;
    std::optional<PageDocument> page;
    QString reason;
    if (openPageFile(file, fileName, &reason)) {
        // Mapped rather than copied: a large page is read once, by the scan itself.
        const uchar *mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr;
        const QByteArray copied = mapped ? QByteArray() : file.readAll();
        const QByteArrayView bytes = mapped ? QByteArrayView(mapped, file.size()) : QByteArrayView(copied);
        if (file.error() == QFileDevice::NoError)
            page = readPage(bytes, folderOfFile(fileName), &reason);
        else
            reason = file.errorString();
    }
    if (!page)
        *whyNot = ReadMessage::cannotOpen().arg(QDir::toNativeSeparators(fileName), reason);
    return page;
}
