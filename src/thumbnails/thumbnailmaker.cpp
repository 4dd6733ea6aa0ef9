#include "thumbnailmaker.h"

#include "decodebudget.h"
#include "pngchunks.h"
#include "splicedevice.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>

namespace {

constexpr qsizetype embeddedBudget = 20 * 1024;

// libjpeg fills a truncated file with grey and reports success: a whole JPEG ends with its
// end-of-image marker, which entropy-coded data cannot hold.
// The device is left where it was, before any decoder has read from it.
bool jpegLooksWhole(QIODevice *device)
{
    constexpr qint64 tail = 4096;
    const qint64 start = device->pos();
    const qint64 size = device->size();
    if (size < 4 || !device->seek(qMax<qint64>(start, size - tail)))
        return false;
    const bool whole = device->read(tail).contains("\xFF\xD9");
    return device->seek(start) && whole;
}

// The thumbnail's pixels alone, in sRGB: without text (a cached thumbnail's names the file's path,
// a picture's may say anything) or colour profile, at a fixed resolution (Qt's default follows
// the screen, which the command line has none of). A page then embeds the same bytes whether
// the thumbnail was just made or read back from the cache, by the window or the command line.
QImage barePixels(const QImage &thumbnail)
{
    constexpr int dotsPerMeter = 2835; // 72 dots per inch
    QImage image = thumbnail.convertToFormat(thumbnail.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace::SRgb)
        image.convertToColorSpace(QColorSpace::SRgb);
    QImage bare = QImage(image.constBits(), image.width(), image.height(), image.bytesPerLine(), image.format()).copy();
    bare.setDotsPerMeterX(dotsPerMeter);
    bare.setDotsPerMeterY(dotsPerMeter);
    return bare;
}

QImage decodeAs(QIODevice *device, const QByteArray &format)
{
    if (!DecodeBudget::admits(device, format) || (format == "jpeg" && !jpegLooksWhole(device)))
        return QImage();
    constexpr int side = ThumbnailMaker::longestSide;
    QImageReader reader(device, format);
    reader.setAutoTransform(true);
    // Qt's own check of the image it decodes, should a header have lied.
    reader.setAllocationLimit(DecodeBudget::megabytes);
    const QSize stored = reader.size();
    if (!stored.isValid())
        return QImage();
    if (stored.width() > side || stored.height() > side)
        reader.setScaledSize(stored.scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    if (image.isNull())
        return image;
    // A decoder that cannot scale leaves the scaling to the reader, which scales smoothly.
    if (image.width() > side || image.height() > side)
        image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return barePixels(image);
}

} // namespace

QImage ThumbnailMaker::decode(QIODevice *device)
{
    const QByteArray format = QImageReader::imageFormat(device);
    if (format != "png")
        return decodeAs(device, format);
    // A thumbnail keeps no text: the decoder is not given a PNG's text chunks to inflate.
    const std::optional<PngChunks> chunks = PngChunks::read(device);
    if (!chunks)
        return QImage();
    SplicedDevice pixels(device, chunks->spansKeeping([](const PngChunks::Text &) { return false; }));
    return decodeAs(&pixels, format);
}

ThumbnailMaker::Encoded ThumbnailMaker::encode(const QImage &image)
{
    const QImage thumbnail = barePixels(image);
    const auto write = [&thumbnail](const char *format, int quality) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        writer.setQuality(quality);
        if (!writer.write(thumbnail))
            bytes.clear();
        return bytes;
    };
    if (thumbnail.hasAlphaChannel()) {
        static const bool canWriteWebp = QImageWriter::supportedImageFormats().contains("webp");
        if (canWriteWebp)
            return {write("webp", 80), "image/webp"};
        return {write("png", -1), "image/png"};
    }
    QByteArray bytes;
    for (const int quality : {82, 70, 55, 40}) {
        bytes = write("jpeg", quality);
        if (bytes.size() <= embeddedBudget)
            break;
    }
    return {bytes, "image/jpeg"};
}
