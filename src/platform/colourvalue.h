#pragma once

#include "page/styleconversions.h"

#include <QColor>

// Colour values (0x00BBGGRR) are what the style controls and dialogs hold; QColor is what Qt paints.
inline QColor toQColor(ColourValue value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

inline ColourValue toColourValue(const QColor &colour)
{
    return ColourValue(colour.red()) | (ColourValue(colour.green()) << 8) | (ColourValue(colour.blue()) << 16);
}
