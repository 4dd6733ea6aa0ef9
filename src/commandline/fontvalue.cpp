#include "fontvalue.h"

#include "page/styleconversions.h"

#include <QRegularExpression>

namespace {

// The face and the size of "FACE,SIZE", split at the last comma (a face may hold commas).
struct FaceAndSize
{
    QString face;
    QString size;
};

FaceAndSize splitFontValue(const QString &text)
{
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma < 0)
        return {};
    return {text.left(comma).trimmed(), text.mid(comma + 1).trimmed()};
}

} // namespace

FontValueFault fontValueFault(const QString &text)
{
    const FaceAndSize parts = splitFontValue(text);
    if (parts.face.isEmpty())
        return FontValueFault::NotFaceAndSize;
    // A size is written as a plain decimal number: no exponent, no "inf" or "nan".
    static const QRegularExpression decimal(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+(\\.[0-9]+)?")));
    if (!decimal.match(parts.size).hasMatch())
        return FontValueFault::SizeNotANumber;
    if (!isFontSizeInRange(parts.size.toFloat()))
        return FontValueFault::SizeOutOfRange;
    return FontValueFault::None;
}

std::optional<FontValue> parseFontValue(const QString &text)
{
    if (fontValueFault(text) != FontValueFault::None)
        return std::nullopt;
    const FaceAndSize parts = splitFontValue(text);
    return FontValue{parts.face, parts.size.toFloat()};
}
