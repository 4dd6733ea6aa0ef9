#include "decodebudget.h"

#include "jpegframe.h"
#include "pngchunks.h"

#include <QImageReader>
#include <QtEndian>

namespace {

constexpr qint64 budgetBytes = qint64(DecodeBudget::megabytes) * 1024 * 1024;

// A JPEG's memory follows from its samples: a whole-image decoder's coefficients take two bytes
// a sample, a sequential decoder's picture an eighth of each side, at four bytes a pixel.
static_assert(DecodeBudget::wholeImageJpegSamples * 2 <= budgetBytes);
static_assert(DecodeBudget::sequentialJpegSamples / 64 * 4 <= budgetBytes);
static_assert(DecodeBudget::pngTextBytes * DecodeBudget::pngTextCost <= budgetBytes);

bool admitsJpeg(const JpegFrame &frame, qint64 fileBytes)
{
    const qint64 samples = qint64(frame.width) * frame.height * frame.components;
    if (!frame.wholeImage)
        return samples <= DecodeBudget::sequentialJpegSamples && fileBytes <= DecodeBudget::sequentialJpegFileBytes;
    return samples <= DecodeBudget::wholeImageJpegSamples && frame.scans <= DecodeBudget::wholeImageJpegScans
           && fileBytes <= DecodeBudget::wholeImageJpegFileBytes;
}

enum class Parsing { Binary, Text, Untrusted };

// Whether the header of a PBM, PGM or PPM file ends within its first bytes: its magic number, then
// its width, height and (but for bitmaps) largest value, with comments from '#' to the line's end
// anywhere between them.
bool portableHeaderFits(QIODevice *device)
{
    const QByteArray head = device->peek(DecodeBudget::portableHeaderBytes);
    const bool bitmap = head.startsWith("P1") || head.startsWith("P4");
    int numbersLeft = bitmap ? 2 : 3;
    qsizetype at = 2;
    while (at < head.size() && numbersLeft > 0) {
        const char c = head.at(at);
        if (c == '#') {
            at = head.indexOf('\n', at);
            if (at < 0)
                return false;
        } else if (c >= '0' && c <= '9') {
            while (at < head.size() && head.at(at) >= '0' && head.at(at) <= '9')
                ++at;
            --numbersLeft;
            continue;
        }
        ++at;
    }
    return numbersLeft == 0 && at < head.size();
}

// How a format is read, for the image at the device's position.
Parsing parsingOf(QIODevice *device, const QByteArray &format)
{
    static const QByteArrayList binary = {"webp", "gif", "tiff", "bmp"};
    static const QByteArrayList portable = {"pbm", "pgm", "ppm"};
    if (binary.contains(format))
        return Parsing::Binary;
    if (format == "xpm" || format == "xbm")
        return Parsing::Text;
    if (!portable.contains(format) || !portableHeaderFits(device))
        return Parsing::Untrusted;
    // P1 to P3 hold numbers as text, P4 to P6 as bytes.
    const QByteArray magic = device->peek(2);
    return magic.size() == 2 && magic.at(1) >= '1' && magic.at(1) <= '3' ? Parsing::Text : Parsing::Binary;
}

// The decoded image and the copy that a conversion or scaling makes of it; textBytes, what the
// decoder makes of a PNG's text, shares the time and the memory with the pixels.
bool admitsWhole(QIODevice *device, const QByteArray &format, qint64 pixelLimit, qint64 textBytes = 0)
{
    const qint64 start = device->pos();
    QImageReader reader(device, format);
    const QSize size = reader.size();
    const int bytesPerPixel = qMax(4, QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel() / 8);
    if (!device->seek(start) || !size.isValid())
        return false;
    const qint64 pixels = qint64(size.width()) * size.height();
    // Shares of the time: pixels / pixelLimit + textBytes / pngTextBytes <= 1, in whole numbers.
    constexpr qint64 textLimit = DecodeBudget::pngTextBytes;
    const bool inTime = pixels <= pixelLimit && textBytes <= textLimit
                        && pixels * textLimit + textBytes * pixelLimit <= pixelLimit * textLimit;
    return inTime && pixels * bytesPerPixel * 2 + textBytes * DecodeBudget::pngTextCost <= budgetBytes;
}

// A GIF's decoder draws its frames on a canvas of the logical screen's size, which the reader's
// size, its first frame's, does not tell.
bool admitsGifScreen(QIODevice *device)
{
    const QByteArray head = device->peek(10);
    if (head.size() < 10)
        return false;
    const qint64 pixels = qint64(qFromLittleEndian<quint16>(head.constData() + 6))
                          * qFromLittleEndian<quint16>(head.constData() + 8);
    return pixels <= DecodeBudget::wholeFormatPixels && pixels * 4 * 2 <= budgetBytes;
}

// A PNG's chunks are walked before its decoder reads them: its text is judged from their headers,
// before the decoder reads any to find the picture's size.
bool admitsPng(QIODevice *device)
{
    const std::optional<PngChunks> chunks = PngChunks::read(device);
    return chunks && chunks->mostTextBytes() <= DecodeBudget::pngTextBytes
           && admitsWhole(device, "png", DecodeBudget::wholeFormatPixels, chunks->mostTextBytes());
}

} // namespace

bool DecodeBudget::admits(QIODevice *device, const QByteArray &format)
{
    const qint64 bytes = device->size() - device->pos();
    if (bytes > fileBytes)
        return false;
    if (format == "jpeg") {
        const std::optional<JpegFrame> frame = readJpegFrame(device);
        return frame && admitsJpeg(*frame, bytes);
    }
    if (format == "png")
        return admitsPng(device);
    switch (parsingOf(device, format)) {
    case Parsing::Binary:
        return (format != "gif" || admitsGifScreen(device)) && admitsWhole(device, format, wholeFormatPixels);
    case Parsing::Text:
        return bytes <= textFormatFileBytes && admitsWhole(device, format, textFormatPixels);
    case Parsing::Untrusted:
        break;
    }
    return false;
}
