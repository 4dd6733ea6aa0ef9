#include "thumbnailcache.h"

#include "cachefolder.h"
#include "decodebudget.h"
#include "pngchunks.h"
#include "splicedevice.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <QImageWriter>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <vector>

#include "system/filenamebytes.h"

namespace {

// More than any thumbnail of 1024 pixels needs: a larger file is not read.
constexpr qint64 largestThumbnailFile = 16 * 1024 * 1024;

const QByteArray uriKey = "Thumb::URI";
const QByteArray mtimeKey = "Thumb::MTime";
// The most a needed text may inflate to, judged as the budget judges text: a compressed URI of
// about 1,000 bytes, which holds a path of some 1,500 bytes. Both keys take half the text's share.
constexpr qint64 longestTag = DecodeBudget::pngTextBytes / 4;

constexpr ThumbnailCache::Size sizesBySide[] = {ThumbnailCache::Size::Normal, ThumbnailCache::Size::Large,
                                                ThumbnailCache::Size::XLarge, ThumbnailCache::Size::XXLarge};

QByteArray folderNameOf(ThumbnailCache::Size size)
{
    switch (size) {
    case ThumbnailCache::Size::Normal:
        return "normal";
    case ThumbnailCache::Size::Large:
        return "large";
    case ThumbnailCache::Size::XLarge:
        return "x-large";
    case ThumbnailCache::Size::XXLarge:
        return "xx-large";
    }
    return {};
}

CacheFolder thumbnailFolder(const QString &root, ThumbnailCache::Size size, bool create)
{
    return CacheFolder::openRoot(root, create).folder(folderNameOf(size), create);
}

// Each program records its own failures, and each version of it: a later one may do better.
CacheFolder failureFolder(const QString &root, bool create)
{
    return CacheFolder::openRoot(root, create).folder("fail", create).folder("listweave-" LISTWEAVE_VERSION_TEXT, create);
}

QByteArray fileNameOf(const QByteArray &uri)
{
    return QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() + ".png";
}

// The names of the pictures in folder now.
QSet<QByteArray> listedPictures(const CacheFolder &folder)
{
    QSet<QByteArray> pictures = folder.names();
    pictures.removeIf([](const QByteArray &name) { return !name.endsWith(".png"); });
    return pictures;
}

// The picture name in folder, which holds uri's, when it was made from the file as modified at mtime and
// is no larger than largestSide. Any program may have written it: it is decoded within the same
// budget as any picture.
std::optional<QImage> readTagged(const CacheFolder &folder, const QByteArray &name, const QByteArray &uri, qint64 mtime,
                                 int largestSide)
{
    std::optional<QByteArray> bytes = folder.read(name, largestThumbnailFile);
    if (!bytes)
        return std::nullopt;
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<PngChunks> chunks = PngChunks::read(&buffer);
    if (!chunks)
        return std::nullopt;
    // The decoder is given the first text of each key that is read, if within its cap, and no other.
    QSet<QByteArray> seen;
    const auto needed = [&seen](const PngChunks::Text &text) {
        if ((text.keyword != uriKey && text.keyword != mtimeKey) || seen.contains(text.keyword))
            return false;
        seen.insert(text.keyword);
        return text.mostBytes <= longestTag;
    };
    SplicedDevice tagged(&buffer, chunks->spansKeeping(needed));
    if (!DecodeBudget::admits(&tagged, "png"))
        return std::nullopt;
    // The PNG reader gives its text chunks with the image only.
    QImageReader reader(&tagged, "png");
    reader.setAllocationLimit(DecodeBudget::megabytes);
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.width() > largestSide || stored.height() > largestSide)
        return std::nullopt;
    const QImage image = reader.read();
    if (image.isNull() || image.text(QString::fromLatin1(uriKey)).toUtf8() != uri
        || image.text(QString::fromLatin1(mtimeKey)) != QString::number(mtime))
        return std::nullopt;
    return image;
}

// Qt takes a PNG's compression in percent and writes it at zlib's level compression * 9 / 91.
int pngCompressionForLevel(int level)
{
    return (level * 91 + 8) / 9;
}

// The zlib level a thumbnail of size is stored at: the least work at which a photo's thumbnail
// takes no more room than the desktop's own thumbnailer gives it. That thumbnailer writes at
// zlib's default level, 6; the normal size, scaled down from the large one here, keeps a little
// more detail and needs one level more. Each level above costs a fifth more time for under 1% less
// room, and at level 8 the compressing took half the time of making a photo's thumbnail.
int zlibLevelFor(ThumbnailCache::Size size)
{
    return size == ThumbnailCache::Size::Normal ? 7 : 6;
}

bool writeTagged(const CacheFolder &folder, const QImage &picture, const QByteArray &uri, qint64 mtime, int zlibLevel)
{
    if (!folder.isOpen())
        return false;
    QImage tagged = picture;
    tagged.setText(QString::fromLatin1(uriKey), QString::fromUtf8(uri));
    tagged.setText(QString::fromLatin1(mtimeKey), QString::number(mtime));
    tagged.setText(QStringLiteral("Software"), QStringLiteral("Listweave"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setCompression(pngCompressionForLevel(zlibLevel));
    return writer.write(tagged) && folder.write(fileNameOf(uri), bytes);
}

} // namespace

struct ThumbnailCache::HeldFolders
{
    CacheFolder root;
    std::vector<CacheFolder> bySize; // in the order of sizesBySide
    // Listed only: the pictures' names in each of bySize and in the failures' folder.
    struct Listing
    {
        std::vector<QSet<QByteArray>> bySize;
        QSet<QByteArray> failures;
    };
    std::optional<Listing> listing;
};

ThumbnailCache::ThumbnailCache(const QString &root, Lookup lookup)
    : m_root(root.isEmpty() ? thumbnailCachePath() : root)
{
    auto held = std::make_shared<HeldFolders>(HeldFolders{CacheFolder::openRoot(m_root, false), {}});
    for (const Size size : sizesBySide)
        held->bySize.push_back(held->root.folder(folderNameOf(size), false));
    if (lookup == Lookup::Listed) {
        HeldFolders::Listing listing{{}, listedPictures(failureFolder(m_root, false))};
        for (const CacheFolder &folder : held->bySize)
            listing.bySize.push_back(listedPictures(folder));
        held->listing = std::move(listing);
    }
    m_held = std::move(held);
}

bool ThumbnailCache::mayHoldAny() const
{
    const std::optional<HeldFolders::Listing> &listing = m_held->listing;
    return !listing || !listing->failures.isEmpty()
           || std::any_of(listing->bySize.begin(), listing->bySize.end(),
                          [](const QSet<QByteArray> &names) { return !names.isEmpty(); });
}

QByteArray ThumbnailCache::uriOf(const QString &absolutePath)
{
    // The characters a path keeps unescaped in the URIs that desktop file managers hash.
    return "file://" + encodeFileName(absolutePath).toPercentEncoding("!$&'()*+,/:=@~");
}

std::optional<QImage> ThumbnailCache::find(const QByteArray &uri, qint64 mtime, Size size) const
{
    return findNamed(fileNameOf(uri), uri, mtime, size);
}

std::optional<QImage> ThumbnailCache::findNamed(const QByteArray &name, const QByteArray &uri, qint64 mtime,
                                                Size size) const
{
    const auto place = std::find(std::begin(sizesBySide), std::end(sizesBySide), size) - std::begin(sizesBySide);
    if (m_held->listing && !m_held->listing->bySize.at(place).contains(name))
        return std::nullopt;
    const CacheFolder &held = m_held->bySize.at(place);
    if (held.isOpen())
        return readTagged(held, name, uri, mtime, int(size));
    const CacheFolder made = m_held->root.isOpen() ? m_held->root.folder(folderNameOf(size), false)
                                                   : thumbnailFolder(m_root, size, false);
    return readTagged(made, name, uri, mtime, int(size));
}

std::optional<QImage> ThumbnailCache::findFitting(const QByteArray &uri, qint64 mtime, Size size, bool orSmaller) const
{
    const QByteArray name = fileNameOf(uri);
    const auto findIn = [&](Size candidate) { return findNamed(name, uri, mtime, candidate); };
    const auto larger = std::find(std::begin(sizesBySide), std::end(sizesBySide), size);
    for (auto candidate = larger; candidate != std::end(sizesBySide); ++candidate) {
        if (std::optional<QImage> found = findIn(*candidate)) {
            const int side = int(size);
            if (found->width() > side || found->height() > side)
                *found = found->scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            return found;
        }
    }
    for (auto candidate = larger; orSmaller && candidate != std::begin(sizesBySide);) {
        if (std::optional<QImage> found = findIn(*--candidate))
            return found;
    }
    return std::nullopt;
}

bool ThumbnailCache::store(const QImage &thumbnail, const QByteArray &uri, qint64 mtime, Size size) const
{
    return writeTagged(thumbnailFolder(m_root, size, true), thumbnail, uri, mtime, zlibLevelFor(size));
}

bool ThumbnailCache::storeMade(const QImage &thumbnail, const QByteArray &uri, qint64 mtime) const
{
    constexpr int normalSide = int(Size::Normal);
    const QImage normal = thumbnail.width() > normalSide || thumbnail.height() > normalSide
                              ? thumbnail.scaled(normalSide, normalSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              : thumbnail;
    const bool large = store(thumbnail, uri, mtime, Size::Large);
    return store(normal, uri, mtime, Size::Normal) && large;
}

bool ThumbnailCache::hasFailed(const QByteArray &uri, qint64 mtime) const
{
    const QByteArray name = fileNameOf(uri);
    if (m_held->listing && !m_held->listing->failures.contains(name))
        return false;
    return readTagged(failureFolder(m_root, false), name, uri, mtime, 1).has_value();
}

bool ThumbnailCache::recordFailure(const QByteArray &uri, qint64 mtime) const
{
    QImage empty(1, 1, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    return writeTagged(failureFolder(m_root, true), empty, uri, mtime, zlibLevelFor(ThumbnailCache::Size::Normal));
}
