#pragma once

#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

// A folder of the thumbnail cache, held open so that nothing in it is reached through a symbolic
// link: a link put in the place of the cache or of one of its folders would lead its writes
// anywhere. On Linux a folder is held by its descriptor and reached through it alone, and the
// folders and files it makes are the owner's only. On Windows a folder is held by a handle that
// lets nobody rename, remove or replace it meanwhile, and no reparse point (a symbolic link or a
// junction) is taken for a folder or a file; what it makes takes the permissions of the user's
// own cache folder. Files are written whole or not at all.
// Where this user's thumbnail cache lies.
QString thumbnailCachePath();

class CacheFolder
{
public:
    // The cache's own folder at path. With create, it is made when missing, and so are the
    // folders above it, which may be links. Not open when it is a link or not a folder.
    static CacheFolder openRoot(const QString &path, bool create);

    CacheFolder(CacheFolder &&other) noexcept;
    CacheFolder &operator=(CacheFolder &&other) noexcept;
    ~CacheFolder();
    Q_DISABLE_COPY(CacheFolder)

    bool isOpen() const;
    // The folder name in this one, made when missing with create.
    CacheFolder folder(const QByteArray &name, bool create) const;
    // The bytes of the regular file name, when it holds limit bytes at most.
    std::optional<QByteArray> read(const QByteArray &name, qint64 limit) const;
    // Writes bytes as the file name, replacing any file of that name at once.
    bool write(const QByteArray &name, const QByteArray &bytes) const;
    // The names of the entries in this folder now, read in one listing; none when it is not open.
    QSet<QByteArray> names() const;

private:
    // A name of its own for a file being written, so that a reader never sees it half written.
    static QByteArray temporaryName();
    // The bytes of file, which held size bytes when it was opened: nothing when that is more than
    // limit or the file has grown since.
    static std::optional<QByteArray> readWhole(QFile *file, qint64 size, qint64 limit);

    // What holds the folder open, as each system holds it: on Linux its descriptor, on Windows its
    // handle and the path that the wide calls reach its entries by. None when it is not open.
    class Held;
    explicit CacheFolder(std::unique_ptr<Held> held);

    std::unique_ptr<Held> m_held;
};
