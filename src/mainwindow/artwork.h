#pragma once

#include <QIcon>
#include <QPixmap>

// The main window's decorative pictures, drawn by code.
namespace Artwork {
QPixmap windowBackground(); // 505 × 450, the client area
QPixmap banner(QSize size);
QIcon programIcon();        // 32 × 32, also the installed icon
} // namespace Artwork
