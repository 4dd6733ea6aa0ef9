#pragma once

#include <QString>

#include <optional>

// Reading the values of the command line's page options that the page library does not read
// itself. Each returns nothing for a text that is not such a value.

struct FontValue
{
    QString face;
    float size = 0;
};

// What is wrong with a text given as "FACE,SIZE".
enum class FontValueFault { None, NotFaceAndSize, SizeNotANumber, SizeOutOfRange };
FontValueFault fontValueFault(const QString &text);

// "FACE,SIZE", the size in points, such as "宋体,14.25".
std::optional<FontValue> parseFontValue(const QString &text);
