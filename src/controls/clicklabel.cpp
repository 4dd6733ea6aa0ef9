/*
 * Emits Click when a mouse release ends inside the label.
 */
#include "clicklabel.h"

#include <QMouseEvent>

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint()))
        emit Click();
}

#include "moc_clicklabel.cpp"
