/*
 * Reads the text of a colour or font option. An anchored regular expression must match the whole
 * text, and anything else gives nothing.
 */
#include "pagerequest.h"

#include <QRegularExpression>

#include <cmath>

std::optional<ColourValue> parseHtmlColour(const QString &text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("#([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})")));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto component = [&match](int i) { return ColourValue(match.captured(i).toUInt(nullptr, 16)); };
    // Red goes into the low byte, so "#FF8000" gives 0xFF | 0x80 << 8 | 0x00 << 16 = 0x0080FF.
    return component(1) | component(2) << 8 | component(3) << 16;
}

std::optional<FontValue> parseFontValue(const QString &text)
{
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    // A text with no comma, or one that starts with its comma and so has no face, is refused here.
    if (comma <= 0)
        return std::nullopt;
    // A size is written as a plain decimal number: no exponent, no "inf" or "nan".
    static const QRegularExpression decimal(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+(\\.[0-9]+)?")));
    const QString sizeText = text.mid(comma + 1).trimmed();
    const float size = sizeText.toFloat();
    const QString face = text.left(comma).trimmed();
    // Besides the pattern, a zero size such as "0.0" and a face of only spaces, as in "  ,12", are
    // refused.
    if (!decimal.match(sizeText).hasMatch() || !(size > 0) || !std::isfinite(size) || face.isEmpty())
        return std::nullopt;
    return FontValue{face, size};
}
