#pragma once

#include <QByteArray>
#include <QImage>

class QIODevice;

// Thumbnails of image files for the modern page: decoded at a reduced size and turned upright,
// then encoded small enough to embed.
class ThumbnailMaker
{
public:
    // The longest side of a thumbnail: twice what a page shows, so it is sharp on a 2x display.
    static constexpr int longestSide = 256;

    // The image that device holds, scaled to fit longestSide and never enlarged, upright as its
    // EXIF orientation says, in sRGB and without the picture's text; a null image for anything that is not a whole, sane image (broken,
    // truncated), and for one that would cost more to decode than DecodeBudget allows.
    static QImage decode(QIODevice *device);

    struct Encoded
    {
        QByteArray bytes;
        QByteArray mimeType;
    };
    // The thumbnail as a page embeds it: JPEG for opaque images, about 20 KB at most, WebP (or PNG
    // where WebP cannot be written) where it has transparency; its pixels only, in sRGB, so the
    // same pixels always give the same bytes.
    static Encoded encode(const QImage &thumbnail);
};
