#include "pagereader.h"

#include "classicpage.h"
#include "localpaths.h"
#include "mappedfile.h"
#include "modernpage.h"
#include "modernpageformat.h"
#include "pagereadertexts.h"
#include "regularfile.h"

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

// A page is read in pieces of this size until what it is, and where its settings lie, is known.
constexpr qsizetype pieceSize = 1024 * 1024;

// Appends up to size bytes of file to bytes; how many, or -1 on an error.
qint64 appendRead(QFile &file, QByteArray *bytes, qint64 size)
{
    const qsizetype had = bytes->size();
    bytes->resize(had + size);
    const qint64 got = file.read(bytes->data() + had, size);
    bytes->resize(had + std::max<qint64>(got, 0));
    return got;
}

// The design's page, mapped rather than copied: a large page is read once, by the scan itself.
// The page's first piece is read already.
std::optional<PageDocument> readClassicPageFile(QFile &file, const QByteArray &firstPiece, const QString &pageFolder,
                                                QString *reason)
{
    const uchar *mapped = file.map(0, file.size());
    if (!mapped)
        file.unsetError(); // the failed mapping's, which a file read on instead does not share
    const QByteArray copied = mapped ? QByteArray() : firstPiece + file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        return std::nullopt;
    }
    return ClassicPage::read(mapped ? QByteArrayView(mapped, file.size()) : QByteArrayView(copied), pageFolder, reason);
}

// The modern page's settings, read on from the page's first piece: the cards before them are
// looked through piece by piece and let go, so that a page of a million cards is never held whole,
// and the page from the settings on is read once, into the memory its entries are made from.
std::optional<PageDocument> readModernPageFile(QFile &file, QByteArray piece, const QString &pageFolder,
                                               QString *reason)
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
        const qint64 got = appendRead(file, &piece, pieceSize);
        if (got <= 0) {
            *reason = got < 0 ? file.errorString() : ReadMessage::notOurs();
            return std::nullopt;
        }
    }
    commentBefore = commentBefore || ModernPage::holdsComment(piece.first(settingsAt));
    // The rest is mapped, and brought in at once, rather than copied; a file that cannot be mapped
    // is read on.
    const qint64 settingsOffset = file.pos() - piece.size() + settingsAt;
    const uchar *mapped = file.map(settingsOffset, file.size() - settingsOffset);
    if (mapped) {
        populateMapping(mapped, file.size() - settingsOffset);
    } else {
        piece.remove(0, settingsAt);
        if (appendRead(file, &piece, std::max<qint64>(file.size() - file.pos(), 0)) < 0) {
            *reason = file.errorString();
            return std::nullopt;
        }
    }
    const QByteArrayView fromStart = mapped ? QByteArrayView(mapped, file.size() - settingsOffset) : QByteArrayView(piece);
    const std::optional<ModernPage::SettingsSpan> span = ModernPage::findSettingsFrom(fromStart, commentBefore, reason);
    if (!span)
        return std::nullopt;
    return ModernPage::readSettings(fromStart.sliced(span->start, span->size), pageFolder, reason);
}

} // namespace

std::optional<PageDocument> readPageFile(const QString &fileName, QString *whyNot)
{
    QFile file;
    std::optional<PageDocument> page;
    QString reason;
    if (openPageFile(file, fileName, &reason)) {
        QByteArray firstPiece;
        if (appendRead(file, &firstPiece, pieceSize) < 0)
            reason = file.errorString();
        else if (ClassicPage::recognises(firstPiece))
            page = readClassicPageFile(file, firstPiece, pageFolderOf(fileName).real, &reason);
        else
            page = readModernPageFile(file, std::move(firstPiece), pageFolderOf(fileName).real, &reason);
    }
    if (!page)
        *whyNot = ReadMessage::cannotOpen().arg(QDir::toNativeSeparators(fileName), reason);
    return page;
}
