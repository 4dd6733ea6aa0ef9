#include "artwork.h"

#include "listweave.xpm"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

QPixmap Artwork::windowBackground()
{
    QPixmap picture(505, 450);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, 450);
    sky.setColorAt(0.0, QColor(0x2E, 0x4A, 0x62));
    sky.setColorAt(1.0, QColor(0x1B, 0x2B, 0x3A));
    const QColor gridLine(255, 255, 255, 14); // a faint grid, like the table the program writes
    QRadialGradient glow(380, 90, 260);
    glow.setColorAt(0.0, QColor(255, 220, 160, 40));
    glow.setColorAt(1.0, QColor(255, 220, 160, 0));
    // Painted a band of rows at a time: Qt hands a fill of more rows to its thread pool, whose
    // threads would be started and woken for this one picture, taking longer than painting it.
    // The grid's one-pixel lines are filled as rectangles, blending whole rows at once where a pen
    // steps pixel by pixel; the glow fades out at its radius, and the rows below it are left alone.
    constexpr int bandRows = 64;
    for (int top = 0; top < 450; top += bandRows) {
        painter.setClipRect(0, top, 505, bandRows);
        painter.fillRect(picture.rect(), sky);
        for (int x = 0; x < 505; x += 24)
            painter.fillRect(x, 0, 1, 450, gridLine);
        for (int y = 0; y < 450; y += 24)
            painter.fillRect(0, y, 505, 1, gridLine);
        painter.fillRect(0, 0, 505, 90 + 260, glow);
    }
    return picture;
}

QPixmap Artwork::banner(QSize size)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, size.width(), 0);
    band.setColorAt(0.0, QColor(0x0F, 0x3D, 0x3E));
    band.setColorAt(1.0, QColor(0x2F, 0x6F, 0x73));
    painter.fillRect(picture.rect(), band);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        painter.setBrush(QColor(255, 255, 255, 18 + 6 * i));
        painter.drawEllipse(QPointF(size.width() - 30 - 40 * i, size.height() / 2.0), 5 + i, 5 + i);
    }
    return picture;
}

QIcon Artwork::programIcon()
{
    // Compiled in as the XPM it is: read from a resource, it would first have the image reader
    // look through every image plugin, a tenth of the window's start.
    return QIcon(QPixmap(listweave));
}
