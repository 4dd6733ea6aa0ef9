#include "thumbnailcache.h"

#include "cachefolder.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QImageReader>
#include <QImageWriter>

#include "page/filenamebytes.h"

namespace {

// More than any thumbnail of 256 pixels needs: a larger file is not read.
constexpr qint64 largestThumbnailFile = 4 * 1024 * 1024;

QString defaultRoot()
{
    const QString cacheHome = qEnvironmentVariable("XDG_CACHE_HOME");
    const QString base = QDir::isAbsolutePath(cacheHome) ? cacheHome : QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/thumbnails");
}

QByteArray folderName(ThumbnailCache::Size size)
{
    return size == ThumbnailCache::Size::Large ? "large" : "normal";
}

QByteArray fileNameOf(const QByteArray &uri)
{
    return QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() + ".png";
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

std::optional<QImage> ThumbnailCache::find(const QByteArray &uri, qint64 mtime, Size size) const
{
    const CacheFolder folder = CacheFolder::openRoot(m_root, false).folder(folderName(size), false);
    std::optional<QByteArray> bytes = folder.read(fileNameOf(uri), largestThumbnailFile);
    if (!bytes)
        return std::nullopt;
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    // The PNG reader gives its text chunks with the image only.
    QImageReader reader(&buffer, "png");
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
    const CacheFolder folder = CacheFolder::openRoot(m_root, true).folder(folderName(size), true);
    if (!folder.isOpen())
        return false;
    QImage tagged = thumbnail;
    tagged.setText(QStringLiteral("Thumb::URI"), QString::fromUtf8(uri));
    tagged.setText(QStringLiteral("Thumb::MTime"), QString::number(mtime));
    tagged.setText(QStringLiteral("Software"), QStringLiteral("Listweave"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Fast compression: the cache is written once per image and read back small either way.
    writer.setCompression(1);
    return writer.write(tagged) && folder.write(fileNameOf(uri), bytes);
}
