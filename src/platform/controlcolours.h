#pragma once

#include "page/styleconversions.h"

class QWidget;

// A control's background and text colours as colour values. Text boxes and lists paint their
// text area with the base colours of the palette, other controls with the window colours.
ColourValue BackColor(const QWidget *control);
void setBackColor(QWidget *control, ColourValue colour);
ColourValue ForeColor(const QWidget *control);
void setForeColor(QWidget *control, ColourValue colour);
