#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A folder of the thumbnail cache, held open by its descriptor so that nothing in it is reached
// through a symbolic link: a link put in the place of the cache or of one of its folders would
// lead its writes anywhere. Folders it makes are the owner's only, and so are files, which it
// writes whole or not at all.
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

    bool isOpen() const { return m_descriptor >= 0; }
    // The folder name in this one, made when missing with create.
    CacheFolder folder(const QByteArray &name, bool create) const;
    // The bytes of the regular file name, when it holds limit bytes at most.
    std::optional<QByteArray> read(const QByteArray &name, qint64 limit) const;
    // Writes bytes as the file name, replacing any file of that name at once.
    bool write(const QByteArray &name, const QByteArray &bytes) const;

private:
    explicit CacheFolder(int descriptor);

    int m_descriptor = -1;
};
