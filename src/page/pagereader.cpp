#include "pagereader.h"

#include "classicpage.h"
#include "localpaths.h"
#include "modernpage.h"
#include "pagereadertexts.h"
#include "regularfile.h"

#include <QDir>
#include <QFile>

std::optional<PageDocument> readPage(QByteArrayView bytes, const QString &pageFolder, QString *whyNot)
{
    if (ClassicPage::recognises(bytes))
        return ClassicPage::read(bytes, pageFolder, whyNot);
    return ModernPage::read(bytes, pageFolder, whyNot);
}

namespace {

// Opens the page for reading by its name as the system holds it: on Linux its bytes, which Qt's
// own encoding of names does not keep when they are not UTF-8. Only a regular file is read: a named
// pipe, a device or a socket could be endless or wait for a writer, so it is refused before it is
// read, and opening one to find out does not wait.
bool openPageFile(QFile &file, const QString &fileName, QString *error)
{
    FileStatus status;
    FileError failure;
    switch (openRegularFile(fileName, &file, &status, &failure)) {
    case Opened::Nothing:
        *error = failure.text();
        return false;
    case Opened::SomethingElse:
        *error = notRegularFileReason(status.type);
        return false;
    case Opened::RegularFile:
        break;
    }
    return true;
}

// The modern page's settings, read from the file once the page is checked: the cards are let go
// first, so that a page of a million cards is not held whole while its entries are made.
std::optional<PageDocument> readModernPageFile(QFile &file, const uchar *mapped, QByteArrayView bytes,
                                               const QString &pageFolder, QString *reason)
{
    const std::optional<ModernPage::SettingsSpan> span = ModernPage::findSettings(bytes, reason);
    if (!span)
        return std::nullopt;
    if (!mapped)
        return ModernPage::readSettings(bytes.sliced(span->start, span->size), pageFolder, reason);
    file.unmap(const_cast<uchar *>(mapped));
    QByteArray json;
    if (file.seek(span->start))
        json = file.read(span->size);
    if (json.size() != span->size) {
        *reason = file.errorString();
        return std::nullopt;
    }
    return ModernPage::readSettings(json, pageFolder, reason);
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
        if (file.error() != QFileDevice::NoError)
            reason = file.errorString();
        else if (ClassicPage::recognises(bytes))
            page = ClassicPage::read(bytes, folderOfFile(fileName), &reason);
        else
            page = readModernPageFile(file, mapped, bytes, folderOfFile(fileName), &reason);
    }
    if (!page)
        *whyNot = ReadMessage::cannotOpen().arg(QDir::toNativeSeparators(fileName), reason);
    return page;
}
