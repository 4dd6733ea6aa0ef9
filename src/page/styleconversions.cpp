/*
 * Converts colour values to and from page colour text, and point sizes to and from HTML font size
 * digits. csize and pointSizeForHtmlSize use matching ranges, so each usual size maps back to its
 * own digit.
 */
#include "styleconversions.h"

#include <QRegularExpression>

#include <array>

QString bgr2rgb(ColourValue bgr)
{
    // The value 0x00332211 has red 0x11, green 0x22 and blue 0x33, giving "112233".
    const quint32 rgb = quint32(redOf(bgr)) << 16 | quint32(greenOf(bgr)) << 8 | quint32(blueOf(bgr));
    return QStringLiteral("%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<ColourValue> parseHtmlColour(const QString &text)
{
    // Anchored, so the whole text must be '#' and six digits; built once.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("#([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})")));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto component = [&match](int i) { return match.capturedView(i).toInt(nullptr, 16); };
    return colourValue(component(1), component(2), component(3));
}

int csize(float size)
{
    // Upper ends of the ranges 1..9, 9..12, ... 27..72; a shared end belongs to the lower size.
    static constexpr std::array<float, 7> upperBounds{9.0f, 12.0f, 15.0f, 18.0f, 24.0f, 27.0f, 72.0f};
    // Sizes below 1 or above 72 give 3. For example, 12 meets the bound 12 and gives 2, while 12.5
    // gives 3.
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
    // With digit 3, a current size of 13 is kept because csize(13) is 3, while a current size of
    // 20 (digit 5) becomes 14.25.
    if (digit < 1 || digit > int(usualSizes.size()) || csize(current) == digit)
        return current;
    return usualSizes[size_t(digit) - 1];
}
