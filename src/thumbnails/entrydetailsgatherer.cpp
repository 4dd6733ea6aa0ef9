#include "entrydetailsgatherer.h"

#include "backgroundpool.h"
#include "codecsilence.h"
#include "thumbnailcache.h"
#include "thumbnailmaker.h"

#include "page/regularfile.h"

#include <QFile>
#include <QImageReader>
#include <QMimeDatabase>
#include <QMutex>
#include <QtConcurrent/QtConcurrentMap>

#include <numeric>
#include <vector>

namespace {

EntryDetails::Kind broadKind(const QMimeType &mime)
{
    const QString name = mime.name();
    if (mime.inherits(QStringLiteral("inode/directory")))
        return EntryDetails::Kind::Folder;
    if (name.startsWith(QLatin1String("image/")))
        return EntryDetails::Kind::Image;
    if (name.startsWith(QLatin1String("audio/")))
        return EntryDetails::Kind::Audio;
    if (name.startsWith(QLatin1String("video/")))
        return EntryDetails::Kind::Video;
    if (mime.inherits(QStringLiteral("text/plain")))
        return EntryDetails::Kind::Text;
    static const QStringList archives = {QStringLiteral("application/zip"), QStringLiteral("application/x-tar"),
                                         QStringLiteral("application/x-7z-compressed"),
                                         QStringLiteral("application/vnd.rar"), QStringLiteral("application/gzip"),
                                         QStringLiteral("application/x-xz"), QStringLiteral("application/x-bzip2")};
    for (const QString &archive : archives) {
        if (mime.inherits(archive))
            return EntryDetails::Kind::Archive;
    }
    return EntryDetails::Kind::File;
}

// What a failed look or open says of the file: only a name that leads nowhere is missing; a file
// behind a folder that may not be entered, or one that may not be read, is there all the same.
EntryDetails::Presence presenceAfter(const FileError &error)
{
    return error.isMissing() ? EntryDetails::Presence::Missing : EntryDetails::Presence::Unreadable;
}

// The MIME type of what is neither a regular file nor a folder.
QString specialFileType(FileType type)
{
    switch (type) {
    case FileType::NamedPipe:
        return QStringLiteral("inode/fifo");
    case FileType::CharacterDevice:
        return QStringLiteral("inode/chardevice");
    case FileType::BlockDevice:
        return QStringLiteral("inode/blockdevice");
    case FileType::Socket:
        return QStringLiteral("inode/socket");
    case FileType::Regular:
    case FileType::Folder:
    case FileType::Other:
        break;
    }
    return QStringLiteral("application/octet-stream");
}

bool hasThumbnailDecoder(const QMimeType &mime)
{
    static const QList<QByteArray> decodable = QImageReader::supportedMimeTypes();
    return decodable.contains(mime.name().toLatin1());
}

// One entry's details.
class EntryInspector
{
public:
    explicit EntryInspector(const EntryDetailsGatherer::Options &options)
        : m_cache(options.cacheRoot)
        , m_thumbnailers(options.thumbnailers)
        , m_thumbnails(options.thumbnails)
    {
    }

    EntryDetails inspect(const QString &path) const
    {
        // Looked at first and opened only when it is a regular file: opening a pipe waits for a
        // writer, and a device may do something when opened.
        FileStatus status;
        FileError error;
        if (!lookAt(path, &status, &error))
            return unopened(path, error, nullptr);
        if (status.type != FileType::Regular)
            return notAFile(path, status);
        QFile file;
        switch (openRegularFile(path, &file, &status, &error)) {
        case Opened::Nothing:
            return unopened(path, error, &status);
        case Opened::SomethingElse:
            return notAFile(path, status);
        case Opened::RegularFile:
            break;
        }
        return regularFile(path, status, &file);
    }

private:
    // A file that could not be looked at (status null) or opened, after error.
    EntryDetails unopened(const QString &path, const FileError &error, const FileStatus *status) const
    {
        EntryDetails details;
        details.presence = presenceAfter(error);
        if (status && details.presence == EntryDetails::Presence::Unreadable)
            addStatus(&details, *status);
        describe(&details, m_mimes.mimeTypeForFile(path, QMimeDatabase::MatchExtension));
        return details;
    }

    // A folder, a pipe, a terminal, a socket or a device: described, never read.
    EntryDetails notAFile(const QString &path, const FileStatus &status) const
    {
        using Presence = EntryDetails::Presence;
        EntryDetails details;
        details.modified = modifiedAt(status);
        if (status.type == FileType::Folder) {
            details.presence = mayListFolder(path) ? Presence::Present : Presence::Unreadable;
            describe(&details, m_mimes.mimeTypeForName(QStringLiteral("inode/directory")));
            return details;
        }
        details.presence = Presence::Present;
        describe(&details, m_mimes.mimeTypeForName(specialFileType(status.type)));
        return details;
    }

    EntryDetails regularFile(const QString &path, const FileStatus &status, QFile *file) const
    {
        EntryDetails details;
        details.presence = EntryDetails::Presence::Present;
        addStatus(&details, status);
        QMimeType mime = m_mimes.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
        if (mime.isDefault()) {
            mime = m_mimes.mimeTypeForData(file);
            file->seek(0);
        }
        describe(&details, mime);
        if (m_thumbnails)
            addThumbnail(&details, path, status.modified, file, mime);
        return details;
    }

    static QDateTime modifiedAt(const FileStatus &status)
    {
        return QDateTime::fromSecsSinceEpoch(status.modified, Qt::UTC);
    }

    static void addStatus(EntryDetails *details, const FileStatus &status)
    {
        details->size = status.size;
        details->modified = modifiedAt(status);
    }

    static void describe(EntryDetails *details, const QMimeType &mime)
    {
        details->kindText = mime.comment();
        details->kind = broadKind(mime);
    }

    void addThumbnail(EntryDetails *details, const QString &path, qint64 mtime, QFile *file, const QMimeType &mime) const
    {
        const CodecSilence silence;
        const QByteArray uri = ThumbnailCache::uriOf(path);
        const bool decodable = hasThumbnailDecoder(mime);
        // A smaller thumbnail than the page shows beats none, but not one that Qt can make.
        std::optional<QImage> thumbnail = m_cache.findFitting(uri, mtime, ThumbnailCache::Size::Large, !decodable);
        if (!thumbnail) {
            // Nothing installed can make one; or nothing could, and it is not tried again until the
            // file changes.
            if ((!decodable && !m_thumbnailers.canMake(mime)) || m_cache.hasFailed(uri, mtime))
                return;
            const QImage made = decodable ? ThumbnailMaker::decode(file) : m_thumbnailers.make(path, uri, mime);
            if (made.isNull()) {
                m_cache.recordFailure(uri, mtime);
                return;
            }
            m_cache.storeMade(made, uri, mtime);
            thumbnail = made;
        }
        const ThumbnailMaker::Encoded encoded = ThumbnailMaker::encode(*thumbnail);
        if (encoded.bytes.isEmpty())
            return;
        details->thumbnail = encoded.bytes;
        details->thumbnailType = encoded.mimeType;
        details->thumbnailSize = thumbnail->size();
    }

    QMimeDatabase m_mimes;
    ThumbnailCache m_cache;
    DesktopThumbnailers m_thumbnailers;
    bool m_thumbnails;
};

} // namespace

std::optional<QList<EntryDetails>> EntryDetailsGatherer::gather(const QStringList &paths, const Options &options,
                                                               const std::atomic<bool> *cancel,
                                                               const Progress &progress)
{
    const EntryInspector inspector(options);
    std::vector<EntryDetails> details(paths.size());
    std::vector<qsizetype> indexes(paths.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    std::atomic<qsizetype> done = 0;
    QMutex progressLock;
    QtConcurrent::blockingMap(backgroundPool(), indexes, [&](qsizetype i) {
        if (cancel && cancel->load())
            return;
        details[i] = inspector.inspect(paths.at(i));
        const qsizetype finished = ++done;
        if (progress) {
            const QMutexLocker locker(&progressLock);
            progress(finished, paths.size());
        }
    });
    if (cancel && cancel->load())
        return std::nullopt;
    return QList<EntryDetails>(std::make_move_iterator(details.begin()), std::make_move_iterator(details.end()));
}
