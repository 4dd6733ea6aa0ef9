#include "pagereader.h"

#include "classicpage.h"
#include "system/largeheap.h"
#include "system/localpaths.h"
#include "modernpage.h"
#include "modernpageformat.h"
#include "pagereadertexts.h"
#include "system/regularfile.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>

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
// read, and opening one to find out does not wait. status receives its size as it was opened.
bool openPageFile(QFile &file, const QString &fileName, FileStatus &status, QString *error)
{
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

// A page is read in pieces of this size until what it is, and where its settings lie, is known.
constexpr qsizetype pieceSize = 1024 * 1024;

// Appends up to size bytes of file to bytes; how many, or -1 on an error.
qint64 appendRead(QFile &file, QByteArray *bytes, qint64 size)
{
    const qsizetype had = bytes->size();
    bytes->resize(had + size);
    backBufferWithHugePages(bytes->data() + had, size_t(size));
    const qint64 got = file.read(bytes->data() + had, size);
    bytes->resize(had + std::max<qint64>(got, 0));
    return got;
}

// Reads size bytes of file onto bytes. A page is read into memory rather than mapped: a mapped
// file that another program cuts short while it is read ends the reader with SIGBUS, where a read
// ends early, and the page is refused.
bool appendWhole(QFile &file, QByteArray *bytes, qint64 size, QString *reason)
{
    const qint64 got = appendRead(file, bytes, size);
    if (got == size)
        return true;
    *reason = got < 0 ? file.errorString() : ReadMessage::shrankWhileRead();
    return false;
}

// The design's page, of pageSize bytes, read whole; its first piece is read already.
std::optional<PageDocument> readClassicPageFile(QFile &file, qint64 pageSize, QByteArray bytes,
                                                const QString &pageFolder, QString *reason)
{
    if (!appendWhole(file, &bytes, pageSize - bytes.size(), reason))
        return std::nullopt;
    return ClassicPage::read(bytes, pageFolder, reason);
}

// The modern page's settings, read on from the page's first piece: the cards before them are
// looked through piece by piece and let go, so that a page of a million cards is never held whole,
// and the page from the settings on is read once, into the memory its entries are made from.
std::optional<PageDocument> readModernPageFile(QFile &file, qint64 pageSize, QByteArray piece,
                                               const QString &pageFolder, QString *reason)
{
    using namespace ModernPageFormat;
    // The settings follow the cards: a large file of any other kind is not read through.
    if (!ModernPage::recognises(piece)) {
        *reason = ReadMessage::notOurs();
        return std::nullopt;
    }
    // Each piece keeps the end of the one before, where a mark may have begun.
    const qsizetype carried = std::max(settingsStart.size(), commentStart.size()) - 1;
    bool commentBefore = false;
    qsizetype settingsAt;
    while ((settingsAt = piece.indexOf(settingsStart)) < 0) {
        commentBefore = commentBefore || ModernPage::holdsComment(piece);
        // Moved rather than removed, which would leave the room at the front and grow the buffer.
        const qsizetype kept = std::min(piece.size(), carried);
        std::memmove(piece.data(), piece.constData() + piece.size() - kept, size_t(kept));
        piece.truncate(kept);
        const qint64 left = pageSize - file.pos();
        if (left <= 0) {
            *reason = ReadMessage::notOurs();
            return std::nullopt;
        }
        if (!appendWhole(file, &piece, std::min<qint64>(left, pieceSize), reason))
            return std::nullopt;
    }
    commentBefore = commentBefore || ModernPage::holdsComment(piece.first(settingsAt));
    piece.remove(0, settingsAt);
    if (!appendWhole(file, &piece, pageSize - file.pos(), reason))
        return std::nullopt;
    const QByteArrayView fromStart(piece);
    const std::optional<ModernPage::SettingsSpan> span = ModernPage::findSettingsFrom(fromStart, commentBefore, reason);
    if (!span)
        return std::nullopt;
    return ModernPage::readSettings(fromStart.sliced(span->start, span->size), pageFolder, reason);
}

} // namespace

std::optional<PageDocument> readOpenedPageFile(QFile &file, qint64 pageSize, const QString &pageFolder,
                                               QString *reason)
{
    QByteArray firstPiece;
    if (!appendWhole(file, &firstPiece, std::min<qint64>(pageSize, pieceSize), reason))
        return std::nullopt;
    if (ClassicPage::recognises(firstPiece))
        return readClassicPageFile(file, pageSize, std::move(firstPiece), pageFolder, reason);
    return readModernPageFile(file, pageSize, std::move(firstPiece), pageFolder, reason);
}

std::optional<PageDocument> readPageFile(const QString &fileName, QString *whyNot)
{
    QFile file;
    FileStatus status;
    std::optional<PageDocument> page;
    QString reason;
    if (openPageFile(file, fileName, status, &reason))
        page = readOpenedPageFile(file, status.size, pageFolderOf(fileName).real, &reason);
    if (!page)
        *whyNot = ReadMessage::cannotOpen().arg(QDir::toNativeSeparators(fileName), reason);
    return page;
}
