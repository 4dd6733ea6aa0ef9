/*
 * Reads and sets a control's background and text colours in its palette as colour values. Line
 * edits and item views use the Base and Text roles, and other controls use Window and WindowText.
 */
#include "controlcolours.h"

#include "colourvalue.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace {

bool paintsOnBase(const QWidget *control)
{
    return qobject_cast<const QLineEdit *>(control) || qobject_cast<const QAbstractItemView *>(control);
}

QPalette::ColorRole backRole(const QWidget *control)
{
    return paintsOnBase(control) ? QPalette::Base : QPalette::Window;
}

QPalette::ColorRole foreRole(const QWidget *control)
{
    return paintsOnBase(control) ? QPalette::Text : QPalette::WindowText;
}

void setRole(QWidget *control, QPalette::ColorRole role, ColourValue colour)
{
    // Copies the palette, changes one role and sets it back, so every other role keeps its colour.
    QPalette palette = control->palette();
    palette.setColor(role, toQColor(colour));
    control->setPalette(palette);
}

} // namespace

ColourValue BackColor(const QWidget *control)
{
    return toColourValue(control->palette().color(backRole(control)));
}

void setBackColor(QWidget *control, ColourValue colour)
{
    // A control painted with the window colour shows a changed background only when it fills its
    // background itself.
    if (!paintsOnBase(control))
        control->setAutoFillBackground(true);
    setRole(control, backRole(control), colour);
}

ColourValue ForeColor(const QWidget *control)
{
    return toColourValue(control->palette().color(foreRole(control)));
}

void setForeColor(QWidget *control, ColourValue colour)
{
    setRole(control, foreRole(control), colour);
}
