#include "fontvalue.h"

#include <QRegularExpression>

#include <cmath>

std::optional<FontValue> parseFontValue(const QString &text)
{
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma <= 0)
        return std::nullopt;
    // A size is written as a plain decimal number: no exponent, no "inf" or "nan".
    static const QRegularExpression decimal(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+(\\.[0-9]+)?")));
    const QString sizeText = text.mid(comma + 1).trimmed();
    const float size = sizeText.toFloat();
    const QString face = text.left(comma).trimmed();
    if (!decimal.match(sizeText).hasMatch() || !isFontSizeInRange(size) || face.isEmpty())
        return std::nullopt;
    return FontValue{face, size};
}
