#pragma once

#include <QCursor>
#include <QPixmap>

// The About box's decorative pictures, drawn by code.
namespace AboutArtwork {
QPixmap background(); // 707 × 470, painted at the window's top-left corner
QPixmap icon();       // 56 × 53
QCursor linkCursor(); // 32 × 32, hot spot at 12, 1
} // namespace AboutArtwork
