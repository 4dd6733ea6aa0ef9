#include "thumbnailcache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "page/filenamebytes.h"

#include <cstdio>

namespace {

constexpr QFileDevice::Permissions ownerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

QString defaultRoot()
{
#ifdef Q_OS_WIN
    // Windows has no thumbnail cache that programs share: this one is the user's, in the cache
    // folder that programs keep.
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/thumbnails");
#else
    const QString cacheHome = qEnvironmentVariable("XDG_CACHE_HOME");
    const QString base = QDir::isAbsolutePath(cacheHome) ? cacheHome : QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/thumbnails");
#endif
}

// The PNG that the desktops read: the thumbnail with its file's URI and modification time.
bool writeTagged(QIODevice *device, const QImage &thumbnail, const QByteArray &uri, qint64 mtime)
{
    QImage tagged = thumbnail;
    tagged.setText(QStringLiteral("Thumb::URI"), QString::fromUtf8(uri));
    tagged.setText(QStringLiteral("Thumb::MTime"), QString::number(mtime));
    tagged.setText(QStringLiteral("Software"), QStringLiteral("Listweave"));
    QImageWriter writer(device, "png");
    // Fast compression: the cache is written once per image and read back small either way.
    writer.setCompression(1);
    return writer.write(tagged);
}

QString folderName(ThumbnailCache::Size size)
{
    return size == ThumbnailCache::Size::Large ? QStringLiteral("large") : QStringLiteral("normal");
}

// Makes every missing folder of path, each readable by the owner only; folders that exist stay as
// they are.
bool makeOwnerOnlyPath(const QString &path)
{
    if (QFileInfo(path).isDir())
        return true;
    const QString parent = QFileInfo(path).absolutePath();
    return parent != path && makeOwnerOnlyPath(parent) && (QDir().mkdir(path, ownerOnlyFolder) || QFileInfo(path).isDir());
}

} // namespace

ThumbnailCache::ThumbnailCache(const QString &root)
    : m_root(root.isEmpty() ? defaultRoot() : root)
{
}

QByteArray ThumbnailCache::uriOf(const QString &absolutePath)
{
    // The characters a path keeps unescaped in the URIs that desktop file managers hash.
    return "file://" + encodeFileName(absolutePath).toPercentEncoding("!$&'()*+,/:=@~");
}

QString ThumbnailCache::thumbnailPath(const QByteArray &uri, Size size) const
{
    const QByteArray name = QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex();
    return m_root + QLatin1Char('/') + folderName(size) + QLatin1Char('/') + QString::fromLatin1(name)
           + QStringLiteral(".png");
}

std::optional<QImage> ThumbnailCache::find(const QByteArray &uri, qint64 mtime, Size size) const
{
    // The PNG reader gives its text chunks with the image only.
    QImageReader reader(thumbnailPath(uri, size), "png");
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.width() > int(size) || stored.height() > int(size))
        return std::nullopt;
    const QImage image = reader.read();
    if (image.isNull() || image.text(QStringLiteral("Thumb::URI")).toUtf8() != uri
        || image.text(QStringLiteral("Thumb::MTime")) != QString::number(mtime))
        return std::nullopt;
    return image;
}

bool ThumbnailCache::store(const QImage &thumbnail, const QByteArray &uri, qint64 mtime, Size size) const
{
    const QString target = thumbnailPath(uri, size);
    if (!makeOwnerOnlyPath(QFileInfo(target).absolutePath()))
        return false;
#ifdef Q_OS_WIN
    // Windows renames no file that is still held open, as a temporary file is; a save file replaces
    // an older thumbnail in one step.
    QSaveFile file(target);
    return file.open(QIODevice::WriteOnly) && writeTagged(&file, thumbnail, uri, mtime) && file.commit();
#else
    QTemporaryFile file(QFileInfo(target).absolutePath() + QStringLiteral("/listweave-XXXXXX.png"));
    if (!file.open() || !writeTagged(&file, thumbnail, uri, mtime) || !file.flush())
        return false;
    // The temporary file is the owner's only; renaming it over any older thumbnail is atomic.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return false;
    file.setAutoRemove(false);
    return true;
#endif
}
