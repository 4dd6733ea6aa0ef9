// Pages offered to the reader, of either format: whatever the bytes, a page that is read is a whole
// one, its entries are absolute, clean paths without a NUL byte, its rows hold 1 to 99 cells, its
// sizes are a font dialog's, and writing it again gives a page that reads back the same.
#include "fuzzcheck.h"
#include "page/modernpage.h"
#include "page/pagereader.h"
#include "page/classicpage.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace {

const QString pageFolder = QStringLiteral("/srv/pages");

bool isAbsoluteAndClean(const QString &path)
{
    if (!path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)))
        return false;
    if (path == QLatin1String("/"))
        return true;
    const QStringList parts = path.sliced(1).split(QLatin1Char('/'));
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

// The page's end as its writer leaves it, line ends and blanks aside.
bool endsWhole(QByteArrayView bytes, PageFormat format)
{
    const QByteArrayView trimmed = bytes.trimmed();
    if (format == PageFormat::Classic)
        return trimmed.endsWith("</body>\r\n</html>") || trimmed.endsWith("</body>\n</html>");
    return trimmed.endsWith("</html>") && !bytes.contains("<!--")
           && bytes.count(R"(<script type="application/json" id="listweave-settings">)") == 1;
}

QByteArray writtenAgain(const PageDocument &page)
{
    if (page.format == PageFormat::Classic)
        return ClassicPage::render(page, pageFolder);
    return ModernPage::render(page, {}, pageFolder);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    QString whyNot;
    const std::optional<PageDocument> page = readPage(bytes, pageFolder, &whyNot);
    if (!page) {
        FUZZ_CHECK(!whyNot.isEmpty() && !whyNot.contains(QLatin1Char('\n')));
        return 0;
    }
    FUZZ_CHECK(endsWhole(bytes, page->format));
    for (const QString &entry : page->entries)
        FUZZ_CHECK(isAbsoluteAndClean(entry));
    const std::optional<qsizetype> cells = cellsPerRowOf(page->columnText);
    FUZZ_CHECK(cells && *cells >= 1 && *cells <= maximumCellsPerRow);
    if (page->format == PageFormat::Modern)
        FUZZ_CHECK(isFontSizeInRange(page->style.look.titleSize) && isFontSizeInRange(page->style.look.cellSize));

    const std::optional<PageDocument> again = readPage(writtenAgain(*page), pageFolder, &whyNot);
    FUZZ_CHECK(again && again->entries == page->entries && again->format == page->format);
    return 0;
}
