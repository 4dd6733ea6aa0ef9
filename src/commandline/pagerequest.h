#pragma once

#include "page/pagecontent.h"

#include <QString>

#include <optional>

// Reading the values of the command line's page options. Each returns nothing for a text that is
// not such a value.

// "#RRGGBB", red first, as a colour value.
std::optional<ColourValue> parseHtmlColour(const QString &text);

struct FontValue
{
    QString face;
    float size = 0;
};
// "FACE,SIZE", the size in points, such as "宋体,14.25".
std::optional<FontValue> parseFontValue(const QString &text);
