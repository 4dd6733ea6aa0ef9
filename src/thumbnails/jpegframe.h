#pragma once

#include <optional>

class QIODevice;

// What the headers of a JPEG file say about the work of decoding it, read without decoding.
struct JpegFrame
{
    int width = 0;
    int height = 0;
    int components = 0;
    // Progressive, arithmetic, lossless and hierarchical files, and those whose first scan holds
    // fewer than all components, make the decoder hold every coefficient of the image at once and
    // pass over it once a scan. The others are decoded a row of blocks at a time.
    bool wholeImage = false;
    int scans = 1; // all of them for a whole-image file; its first scan for the others
};

// The frame of the JPEG file at the device's position, which is kept; nothing for headers that
// are broken or end before the first scan.
std::optional<JpegFrame> readJpegFrame(QIODevice *device);
