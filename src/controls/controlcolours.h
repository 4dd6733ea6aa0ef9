#pragma once

#include "page/styleconversions.h"

class QWidget;

// A control's background and text colours as colour values, set on every palette role that the
// kind of control paints them with.
ColourValue BackColor(const QWidget *control);
void setBackColor(QWidget *control, ColourValue colour);
ColourValue ForeColor(const QWidget *control);
void setForeColor(QWidget *control, ColourValue colour);
