/*
 * Paints the About box's pictures into new pixmaps on each call: a washed background with a band
 * across the top and layered hills, a small page-and-grid icon on a solid ground, and a cursor
 * drawn as an envelope under an arrow.
 */
#include "aboutartwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QPixmap AboutArtwork::background()
{
    QPixmap picture(707, 470);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wash(0, 0, 707, 470);
    wash.setColorAt(0.0, QColor(0xF4, 0xFB, 0xFF));
    wash.setColorAt(1.0, QColor(0xC8, 0xE6, 0xF0));
    painter.fillRect(picture.rect(), wash);
    // A dark band behind the yellow name and the green version line.
    QLinearGradient band(0, 0, 707, 0);
    band.setColorAt(0.0, QColor(0x0F, 0x3D, 0x3E));
    band.setColorAt(1.0, QColor(0x2F, 0x6F, 0x73));
    painter.fillRect(0, 0, 707, 72, band);
    // Soft hills, after the verse in the default title.
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath hills;
        const int base = 300 + 40 * layer;
        hills.moveTo(0, base);
        // Curves 101 pixels wide for x from 0 to 707; the last one ends at 808, past the edge, so
        // the row spans the full width before the path closes along the bottom.
        for (int x = 0; x <= 707; x += 101)
            hills.quadTo(x + 50, base - 60 + 15 * layer, x + 101, base);
        hills.lineTo(707, 470);
        hills.lineTo(0, 470);
        painter.fillPath(hills, QColor(0x5A, 0x8C, 0xA0, 18 + 10 * layer));
    }
    return picture;
}

QPixmap AboutArtwork::icon()
{
    QPixmap picture(56, 53);
    picture.fill(QColor(0x00, 0xC0, 0x00));
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(0x1B, 0x2B, 0x3A), 2));
    painter.setBrush(Qt::white);
    painter.drawRect(10, 5, 36, 43);
    painter.fillRect(13, 8, 30, 8, QColor(0xFF, 0xC0, 0x80));
    painter.setPen(QColor(0x2E, 0x9E, 0x4A));
    // A three-by-three grid of 9 × 8 cells, 10 pixels apart across and 9 down, under the header
    // bar.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col)
            painter.drawRect(13 + col * 10, 20 + row * 9, 9, 8);
    }
    return picture;
}

QCursor AboutArtwork::linkCursor()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // An envelope under a pointing arrow whose tip is the hot spot.
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(0xFF, 0xF4, 0xC8));
    painter.drawRect(9, 14, 20, 14);
    painter.drawLine(9, 14, 19, 22);
    painter.drawLine(29, 14, 19, 22);
    QPainterPath arrow;
    arrow.moveTo(12, 1);
    arrow.lineTo(12, 16);
    arrow.lineTo(15, 13);
    arrow.lineTo(18, 19);
    arrow.lineTo(20, 18);
    arrow.lineTo(17, 12);
    arrow.lineTo(21, 12);
    arrow.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(arrow);
    // The hot spot 12, 1 is where the arrow path starts, so clicks land at its tip.
    return QCursor(picture, 12, 1);
}
