/*
 * Turns the text of the column-count field into a number and into a count of cells per table row,
 * and decides what the field does with a new text. parseColumnNumber accepts an optional leading
 * sign, digits and one decimal point, either "." or the locale's separator. judgeColumnText rounds
 * the number to a whole 16-bit value and checks it against 1 to 99. correctColumnText applies that
 * verdict repeatedly, as the field's own edits would.
 */
#include "columnnumber.h"

#include <cmath>
#include <limits>

std::optional<double> parseColumnNumber(QStringView text, const QLocale &locale)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QString decimalPoint = locale.decimalPoint();
    QString normalised;
    normalised.reserve(trimmed.size());
    bool sawDigit = false;
    bool sawPoint = false;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        // A sign is allowed only as the first character after trimming; a sign anywhere else makes
        // the text fail.
        if (i == 0 && (c == QLatin1Char('+') || c == QLatin1Char('-'))) {
            normalised.append(c);
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            sawDigit = true;
            normalised.append(c);
        } else if (!sawPoint && (c == QLatin1Char('.') || trimmed.mid(i).startsWith(decimalPoint))) {
            sawPoint = true;
            normalised.append(QLatin1Char('.'));
            if (c != QLatin1Char('.'))
                i += decimalPoint.size() - 1;
        } else {
            return std::nullopt;
        }
    }
    // A text such as "-" or "." has no digit, so it gives nothing.
    if (!sawDigit)
        return std::nullopt;
    bool ok = false;
    const double value = normalised.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<qint16> roundToInt16(double value)
{
    // nearbyint follows the default rounding mode, which rounds halves to even.
    const double rounded = std::nearbyint(value);
    // Written so that NaN, which fails every comparison, does not fit either.
    if (!(rounded >= std::numeric_limits<qint16>::min() && rounded <= std::numeric_limits<qint16>::max()))
        return std::nullopt;
    // With halves rounded to even, 2.5 gives 2 and 3.5 gives 4.
    return qint16(rounded);
}

std::optional<qsizetype> cellsPerRowOf(QStringView columnText)
{
    const std::optional<double> columns = parseColumnNumber(columnText);
    return columns ? std::optional<qsizetype>(cellsPerRow(*columns)) : std::nullopt;
}

qsizetype cellsPerRow(double columnNumber)
{
    // NaN and every value below 1 give one cell. Other values keep only their integer part, so 3.9
    // gives 3. The result is capped at the int maximum.
    if (!(columnNumber >= 1.0))
        return 1;
    const double whole = std::floor(columnNumber);
    constexpr double widest = std::numeric_limits<int>::max();
    return qsizetype(whole < widest ? whole : widest);
}

ColumnTextVerdict judgeColumnText(QStringView text, const QLocale &locale)
{
    if (text.isEmpty())
        return ColumnTextVerdict::Accept;
    const std::optional<double> number = parseColumnNumber(text, locale);
    if (!number)
        return ColumnTextVerdict::DropLastCharacter;
    const std::optional<qint16> whole = roundToInt16(*number);
    // The verdict rounds, while cellsPerRow truncates. So "1.5" rounds to 2 and is accepted but
    // still gives one cell a row, "99.5" rounds to the even 100 and is refused, and "0.4" rounds
    // to 0 and is refused.
    return whole && *whole >= 1 && *whole <= 99 ? ColumnTextVerdict::Accept : ColumnTextVerdict::OutOfRange;
}

ColumnTextCorrection correctColumnText(QStringView text, const QLocale &locale)
{
    ColumnTextCorrection correction;
    ColumnTextVerdict verdict = judgeColumnText(text, locale);
    // The loop always ends, because chopping eventually leaves empty text, which is accepted. For
    // example, "12a" becomes "12", and "-" becomes "".
    while (verdict == ColumnTextVerdict::DropLastCharacter) {
        text.chop(1);
        correction.dropped = true;
        verdict = judgeColumnText(text, locale);
    }
    correction.text = text.toString();
    correction.outOfRange = verdict == ColumnTextVerdict::OutOfRange;
    return correction;
}
