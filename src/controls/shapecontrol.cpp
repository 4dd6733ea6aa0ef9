/*
 * Paints an outline in the border colour over a transparent, click-through widget.
 */
#include "shapecontrol.h"

#include "colourvalue.h"

#include <QPainter>

ShapeControl::ShapeControl(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeControl::setBorderColor(ColourValue colour)
{
    m_borderColour = colour;
    update();
}

void ShapeControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(toQColor(m_borderColour));
    // Shrunk by one so the right and bottom lines fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

#include "moc_shapecontrol.cpp"
