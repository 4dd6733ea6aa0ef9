#pragma once

#include <QLocale>
#include <QStringView>

#include <optional>

// The column-count field's notion of a number: blanks, an optional sign, digits with the locale's
// decimal separator or ".", blanks. Returns the number, or nothing for any other text.
std::optional<double> parseColumnNumber(QStringView text, const QLocale &locale = QLocale());

// The number rounded to the nearest whole number, halves to the even neighbour, as a 16-bit
// integer; nothing when the rounded value does not fit.
std::optional<qint16> roundToInt16(double value);

// How many cells a table row holds for a column number: its integer part, at least one.
qsizetype cellsPerRow(double columnNumber);
