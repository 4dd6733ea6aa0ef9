#pragma once

#include <QString>

#include <optional>

// A colour value as the style controls hold it: 0x00BBGGRR, red in the low byte. The byte order
// is known here and nowhere else.
using ColourValue = quint32;

constexpr ColourValue colourValue(int red, int green, int blue)
{
    return ColourValue(red & 0xFF) | ColourValue(green & 0xFF) << 8 | ColourValue(blue & 0xFF) << 16;
}
constexpr int redOf(ColourValue colour) { return int(colour & 0xFF); }
constexpr int greenOf(ColourValue colour) { return int((colour >> 8) & 0xFF); }
constexpr int blueOf(ColourValue colour) { return int((colour >> 16) & 0xFF); }

// The page's colour text: six uppercase hexadecimal digits, red first (RRGGBB).
QString bgr2rgb(ColourValue bgr);

// "#RRGGBB", red first, as a colour value; nothing for any other text.
std::optional<ColourValue> parseHtmlColour(const QString &text);

// The point sizes a font dialog offers, and so the sizes a page may hold.
inline constexpr float smallestFontSize = 1;
inline constexpr float largestFontSize = 1638;
constexpr bool isFontSizeInRange(float size)
{
    return size >= smallestFontSize && size <= largestFontSize;
}

// The HTML font size (1 to 7) for a point size; sizes outside 1..72 give 3.
int csize(float size);

// A point size that writes the HTML font size digit (1 to 7): current when it already does, so a
// size the user chose survives, otherwise a usual size inside the digit's range. A digit outside
// 1..7 gives current.
float pointSizeForHtmlSize(int digit, float current);
