/*
 * The widget covers the line's bounding box plus the pen width on each side, and paints the line
 * in its own coordinates.
 */
#include "linecontrol.h"

#include <QPainter>

LineControl::LineControl(QPoint from, QPoint to, const QColor &colour, int width, QWidget *container)
    : QWidget(container)
    , m_from(from)
    , m_to(to)
    , m_colour(colour)
    , m_width(width)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QRect bounds = QRect(from, to).normalized().adjusted(-width, -width, width, width);
    setGeometry(bounds);
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(m_colour, m_width));
    // Takes container points into local ones: from (10,10) to (50,10) with width 2, the origin is
    // (8,8), so the line drawn runs from (2,2) to (42,2).
    const QPoint origin = geometry().topLeft();
    painter.drawLine(m_from - origin, m_to - origin);
}

#include "moc_linecontrol.cpp"
