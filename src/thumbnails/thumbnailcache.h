#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>

// The desktop's shared thumbnail cache: a PNG per file under <root>/normal (128 pixels),
// <root>/large (256), <root>/x-large (512) or <root>/xx-large (1024), named by the MD5 of the
// file's URI, valid while its Thumb::URI and Thumb::MTime text chunks match the file. File
// managers read and write the same files. Files no thumbnail could be made of are recorded the
// same way, as empty pictures under <root>/fail/listweave-<version>. The cache's folders are
// never reached through symbolic links.
class ThumbnailCache
{
public:
    enum class Size { Normal = 128, Large = 256, XLarge = 512, XXLarge = 1024 };
    // How a look-up learns whether the cache holds a file: by opening it, which finds what was
    // stored since; or from the names of its folders listed once when it was opened, which costs
    // no system call where nothing is cached, for the look-ups of one gathering of many files.
    enum class Lookup { Opening, Listed };

    // root: the cache's folder; empty: $XDG_CACHE_HOME/thumbnails, or ~/.cache/thumbnails; on
    // Windows, which has no cache that programs share, the user's own in %LOCALAPPDATA%\cache.
    explicit ThumbnailCache(const QString &root = QString(), Lookup lookup = Lookup::Opening);

    // The file's URI as the cache names it: file:// and the percent-encoded bytes of the path.
    static QByteArray uriOf(const QString &absolutePath);

    // False when a look-up can find nothing: listed, and there was no thumbnail and no failure.
    bool mayHoldAny() const;

    // The cached thumbnail of uri, when there is one made from the file as modified at mtime.
    std::optional<QImage> find(const QByteArray &uri, qint64 mtime, Size size) const;

    // The cached thumbnail of uri that best fits a page showing size: of that size, else the
    // smallest larger one scaled down to it, else, with orSmaller, a smaller one. Whoever made it.
    std::optional<QImage> findFitting(const QByteArray &uri, qint64 mtime, Size size, bool orSmaller) const;

    // Stores a thumbnail: written whole under a temporary name and renamed, readable by the owner
    // only, in folders only the owner may enter. False when it could not be stored.
    bool store(const QImage &thumbnail, const QByteArray &uri, qint64 mtime, Size size) const;
    // Stores a thumbnail made to fit Large as both Large and Normal: file managers at their usual
    // zoom look for Normal first, so each program reuses what the other made.
    bool storeMade(const QImage &thumbnail, const QByteArray &uri, qint64 mtime) const;

    // Whether no thumbnail could be made of uri as modified at mtime, the last time one was tried.
    bool hasFailed(const QByteArray &uri, qint64 mtime) const;
    // Records that no thumbnail could be made of uri as modified at mtime.
    bool recordFailure(const QByteArray &uri, qint64 mtime) const;

private:
    // The cache's folder and those of each size as they were when the cache was opened, held open
    // for the look-ups of many files; a folder that was not there then is looked for anew.
    struct HeldFolders;

    // The thumbnail named name in the folder of size.
    std::optional<QImage> findNamed(const QByteArray &name, const QByteArray &uri, qint64 mtime, Size size) const;

    QString m_root;
    std::shared_ptr<const HeldFolders> m_held;
};
