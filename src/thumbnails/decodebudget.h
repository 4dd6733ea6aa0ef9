#pragma once

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

// The most a thumbnail may cost to decode: 256 MB and two seconds of one core. Judged before any
// decoding from an image's headers and its file's size, for a decoder's time grows with the
// pixels it makes and the bytes it reads. The limits are the largest images of each kind that
// bench/budgetbench decodes within both, with content that costs the most (noise at full quality).
class DecodeBudget
{
public:
    static constexpr int megabytes = 256;
    // No larger file is decoded, of whatever kind: what a decoder reads costs time too.
    static constexpr qint64 fileBytes = 256 * 1024 * 1024;
    // A JPEG decoded a row of blocks at a time, scaled down as it goes, in hardly any memory: each
    // of its samples (width × height × components) costs little time, each byte of its file more.
    static constexpr qint64 sequentialJpegSamples = 1'000'000'000;
    static constexpr qint64 sequentialJpegFileBytes = 192 * 1024 * 1024;
    // A JPEG whose decoder holds all its coefficients at once, two bytes a sample, and passes over
    // them once a scan (encoders write ten or so); each scan may carry as much data as the whole
    // picture.
    static constexpr qint64 wholeImageJpegSamples = 48'000'000;
    static constexpr int wholeImageJpegScans = 20;
    static constexpr qint64 wholeImageJpegFileBytes = 48 * 1024 * 1024;
    // Pixels of the other formats, which are decoded whole before they are scaled (PNG, WebP,
    // GIF, TIFF, BMP, binary PBM, PGM and PPM); and of formats of text (XPM, XBM and the text
    // forms of PBM, PGM and PPM), which are parsed far more slowly.
    static constexpr qint64 wholeFormatPixels = 4096 * 3072;
    static constexpr qint64 textFormatPixels = 262'144;
    // Their decoders read text a character at a time, about 30 MB a second: no larger file of text
    // is read (those pixels take 5 MB at the most), nor a PBM, PGM or PPM whose header, comments
    // and all, runs past the first 64 KB.
    static constexpr qint64 textFormatFileBytes = 8 * 1024 * 1024;
    static constexpr qint64 portableHeaderBytes = 64 * 1024;
    // What a PNG's text chunks may inflate to, all together: the decoder makes text of each, at
    // about a quarter of a second and 6 bytes of memory for each byte (Qt 6.4), and what they take
    // is taken from the pixels' share. No more than PngChunks::mostTexts of them are looked at.
    static constexpr qint64 pngTextBytes = 4 * 1024 * 1024;
    static constexpr qint64 pngTextCost = 8; // bytes of memory a byte of text takes, at most

    // Whether decoding the image at the device's position, in format as QImageReader names it,
    // fits the budget. Formats not named above are not trusted to. The position is kept.
    static bool admits(QIODevice *device, const QByteArray &format);
};
