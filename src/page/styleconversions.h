#pragma once

#include <QString>

// A colour value as the style controls hold it: 0x00BBGGRR, red in the low byte.
using ColourValue = quint32;

// The page's colour text: six uppercase hexadecimal digits, red first (RRGGBB).
QString bgr2rgb(ColourValue bgr);

// The HTML font size (1 to 7) for a point size; sizes outside 1..72 give 3.
int csize(float size);

// A point size that writes the HTML font size digit (1 to 7): current when it already does, so a
// size the user chose survives, otherwise a usual size inside the digit's range. A digit outside
// 1..7 gives current.
float pointSizeForHtmlSize(int digit, float current);
