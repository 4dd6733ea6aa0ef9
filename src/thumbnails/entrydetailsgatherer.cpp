#include "entrydetailsgatherer.h"

#include "thumbnailcache.h"
#include "thumbnailmaker.h"

#include "page/filenamebytes.h"

#include <QFile>
#include <QImageReader>
#include <QMimeDatabase>
#include <QMutex>
#include <QtConcurrent/QtConcurrentMap>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

#include <numeric>
#include <optional>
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

bool hasThumbnailDecoder(const QMimeType &mime)
{
    static const QList<QByteArray> decodable = QImageReader::supportedMimeTypes();
    return decodable.contains(mime.name().toLatin1());
}

// What the gatherer needs to know of a file system object before it reads it.
struct FileStatus
{
    qint64 modified = 0; // seconds since the epoch
    qint64 size = 0;
    bool isDirectory = false;
};

#ifdef Q_OS_UNIX

// Files are reached by the bytes of their names, so that names which are not UTF-8 are found.
std::optional<FileStatus> statusOf(const QString &path)
{
    struct stat status;
    if (::stat(encodeFileName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileStatus{status.st_mtim.tv_sec, status.st_size, S_ISDIR(status.st_mode)};
}

bool mayListFolder(const QString &path)
{
    return ::access(encodeFileName(path).constData(), R_OK | X_OK) == 0;
}

bool openForReading(QFile *file, const QString &path)
{
    const int descriptor = ::open(encodeFileName(path).constData(), O_RDONLY | O_CLOEXEC);
    return descriptor >= 0 && file->open(descriptor, QIODevice::ReadOnly, QFile::AutoCloseHandle);
}

#else

// Names are text on this system, and Qt reaches every one of them through the wide calls.
std::optional<FileStatus> statusOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    return FileStatus{info.lastModified().toSecsSinceEpoch(), info.size(), info.isDir()};
}

bool mayListFolder(const QString &path)
{
    return QFileInfo(path).isReadable();
}

bool openForReading(QFile *file, const QString &path)
{
    file->setFileName(path);
    return file->open(QIODevice::ReadOnly);
}

#endif

// One entry's details.
class EntryInspector
{
public:
    explicit EntryInspector(const EntryDetailsGatherer::Options &options)
        : m_cache(options.cacheRoot)
        , m_thumbnails(options.thumbnails)
    {
    }

    EntryDetails inspect(const QString &path) const
    {
        EntryDetails details;
        QMimeType mime = m_mimes.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
        const std::optional<FileStatus> status = statusOf(path);
        if (!status) {
            describe(&details, mime);
            return details;
        }
        details.modified = QDateTime::fromSecsSinceEpoch(status->modified, Qt::UTC);
        if (status->isDirectory) {
            details.readable = mayListFolder(path);
            describe(&details, m_mimes.mimeTypeForName(QStringLiteral("inode/directory")));
            return details;
        }
        details.size = status->size;
        QFile file;
        details.readable = openForReading(&file, path);
        if (details.readable && mime.isDefault()) {
            mime = m_mimes.mimeTypeForData(&file);
            file.seek(0);
        }
        describe(&details, mime);
        if (details.readable && m_thumbnails && hasThumbnailDecoder(mime))
            addThumbnail(&details, path, status->modified, &file);
        return details;
    }

private:
    static void describe(EntryDetails *details, const QMimeType &mime)
    {
        details->kindText = mime.comment();
        details->kind = broadKind(mime);
    }

    void addThumbnail(EntryDetails *details, const QString &path, qint64 mtime, QFile *file) const
    {
        const QByteArray uri = ThumbnailCache::uriOf(path);
        constexpr ThumbnailCache::Size size = ThumbnailCache::Size::Large;
        std::optional<QImage> thumbnail = m_cache.find(uri, mtime, size);
        if (!thumbnail) {
            const QImage made = ThumbnailMaker::decode(file);
            if (made.isNull())
                return;
            m_cache.store(made, uri, mtime, size);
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
    QtConcurrent::blockingMap(indexes, [&](qsizetype i) {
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
