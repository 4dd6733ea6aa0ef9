// The column-count field's rule on any text in locales with different decimal separators: the
// correction ends on a text the rule keeps (or refuses as out of range), and a second correction
// changes nothing. The first byte picks the locale, the rest is the text in UTF-8; its first
// eight bytes are also taken as any double for the rounding and the cell count.
#include "fuzzcheck.h"
#include "page/columnnumber.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

void checkNumber(double value)
{
    FUZZ_CHECK(cellsPerRow(value) >= 1);
    if (const std::optional<qint16> rounded = roundToInt16(value))
        FUZZ_CHECK(std::fabs(*rounded - value) <= 0.5);
}

void checkCorrection(QStringView text, const QLocale &locale)
{
    const ColumnTextCorrection correction = correctColumnText(text, locale);
    FUZZ_CHECK(text.startsWith(correction.text));
    FUZZ_CHECK(correction.dropped == (correction.text.size() < text.size()));
    const ColumnTextVerdict verdict = judgeColumnText(correction.text, locale);
    FUZZ_CHECK(verdict == (correction.outOfRange ? ColumnTextVerdict::OutOfRange : ColumnTextVerdict::Accept));

    const ColumnTextCorrection again = correctColumnText(correction.text, locale);
    FUZZ_CHECK(again.text == correction.text && !again.dropped && again.outOfRange == correction.outOfRange);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Decimal separators ".", ",", U+066B (Arabic) and the C locale's.
    static const QLocale locales[] = {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::German, QLocale::Germany),
                                      QLocale(QLocale::Arabic, QLocale::Egypt)};
    if (size == 0)
        return 0;
    const QLocale &locale = locales[data[0] % std::size(locales)];
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    if (const std::optional<double> number = parseColumnNumber(text, locale))
        checkNumber(*number);
    checkCorrection(text, locale);

    double anyValue = 0;
    if (size - 1 >= sizeof anyValue) {
        std::memcpy(&anyValue, data + 1, sizeof anyValue);
        checkNumber(anyValue);
    }
    return 0;
}
