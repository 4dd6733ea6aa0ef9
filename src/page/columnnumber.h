#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

// The column text every run starts with.
inline const QString defaultColumnText = QStringLiteral("2");

// The most cells a table row holds: the field refuses every column number that would give more.
inline constexpr qsizetype maximumCellsPerRow = 99;

// The column-count field's notion of a number: blanks, an optional sign, digits with the locale's
// decimal separator or ".", blanks. Returns the number, or nothing for any other text.
std::optional<double> parseColumnNumber(QStringView text, const QLocale &locale = QLocale());

// The number rounded to the nearest whole number, halves to the even neighbour, as a 16-bit
// integer; nothing when the rounded value does not fit.
std::optional<qint16> roundToInt16(double value);

// How many cells a table row holds for a column number: its integer part, at least one.
qsizetype cellsPerRow(double columnNumber);
// The same for a column text; nothing when the text is not a number.
std::optional<qsizetype> cellsPerRowOf(QStringView columnText);

// What the column-count field does with a text after a change: keep it, drop its last character
// (not a number), or refuse it (a whole number outside 1 to 99). Empty text is kept.
enum class ColumnTextVerdict { Accept, DropLastCharacter, OutOfRange };
ColumnTextVerdict judgeColumnText(QStringView text, const QLocale &locale = QLocale());

// Where the field's rule ends after a change: characters dropped from the end one at a time while
// the text is not a number, then a number outside the range refused. Each step is a change of the
// field that runs the rule again; this is the text they reach.
struct ColumnTextCorrection
{
    QString text;            // the text once no more characters are dropped
    bool dropped = false;    // characters were dropped: the caret goes to the end
    bool outOfRange = false; // text is refused with a message and replaced by defaultColumnText
};
ColumnTextCorrection correctColumnText(QStringView text, const QLocale &locale = QLocale());
