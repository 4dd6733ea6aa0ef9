#pragma once

#include "page/styleconversions.h"

#include <QColor>

// Colour values (0x00BBGGRR) are what the style controls and dialogs hold; QColor is what Qt paints.
inline QColor toQColor(ColourValue value)
{
    return QColor(redOf(value), greenOf(value), blueOf(value));
}

inline ColourValue toColourValue(const QColor &colour)
{
    return colourValue(colour.red(), colour.green(), colour.blue());
}
