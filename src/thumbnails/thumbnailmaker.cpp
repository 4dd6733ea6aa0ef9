#include "thumbnailmaker.h"

#include "decodebudget.h"

#include <QBuffer>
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

} // namespace

QImage ThumbnailMaker::decode(QIODevice *device)
{
    const QByteArray format = QImageReader::imageFormat(device);
    if (!DecodeBudget::admits(device, format) || (format == "jpeg" && !jpegLooksWhole(device)))
        return QImage();
    QImageReader reader(device, format);
    reader.setAutoTransform(true);
    // Qt's own check of the image it decodes, should a header have lied.
    reader.setAllocationLimit(DecodeBudget::megabytes);
    const QSize stored = reader.size();
    if (!stored.isValid())
        return QImage();
    if (stored.width() > longestSide || stored.height() > longestSide)
        reader.setScaledSize(stored.scaled(longestSide, longestSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    if (image.isNull())
        return image;
    // A decoder that cannot scale leaves the scaling to the reader, which scales smoothly.
    if (image.width() > longestSide || image.height() > longestSide)
        image = image.scaled(longestSide, longestSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

ThumbnailMaker::Encoded ThumbnailMaker::encode(const QImage &thumbnail)
{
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
