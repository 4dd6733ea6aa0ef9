#include "styleconversions.h"

#include <array>

QString bgr2rgb(ColourValue bgr)
{
    const quint32 rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    return QStringLiteral("%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

int csize(float size)
{
    // Upper ends of the ranges 1..9, 9..12, ... 27..72; a shared end belongs to the lower size.
    static constexpr std::array<float, 7> upperBounds{9.0f, 12.0f, 15.0f, 18.0f, 24.0f, 27.0f, 72.0f};
    if (size < 1.0f)
        return 3;
    for (size_t i = 0; i < upperBounds.size(); ++i) {
        if (size <= upperBounds[i])
            return int(i) + 1;
    }
    return 3;
}

float pointSizeForHtmlSize(int digit, float current)
{
    // The design's default sizes (14.25 for cells, 26.25 for the title) stand for their digits.
    static constexpr std::array<float, 7> usualSizes{8.25f, 10.5f, 14.25f, 16.5f, 21.75f, 26.25f, 36.0f};
    if (digit < 1 || digit > int(usualSizes.size()) || csize(current) == digit)
        return current;
    return usualSizes[size_t(digit) - 1];
}
