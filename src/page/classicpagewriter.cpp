/*
 * Renders a list of entries as an HTML page with a table of links, written as encoded bytes
 * through PageBytes. A page is built in three steps that must run in order: the head lines with
 * the body colours and title, one table row for each cellsPerRow entries with the last row padded
 * by blank cells, and the closing lines with the footer. render builds the whole page in one
 * buffer reserved up front and returns its bytes. write saves to a file through savePage; for
 * relative links it first replaces the entries with folder.seen's result and renders them against
 * folder.real.
 */
#include "classicpage.h"

#include "classicpageformat.h"
#include "htmlescape.h"
#include "identity/programidentity.h"
#include "system/localpaths.h"
#include "pagebytes.h"
#include "savepage.h"
#include "pathtext.h"

#include <QDir>

namespace {

using namespace ClassicPageFormat;

QByteArray colourText(ColourValue colour)
{
    return bgr2rgb(colour).toLatin1();
}

QByteArray sizeText(float size)
{
    return QByteArray::number(csize(size));
}

// The texts of a line with the fields between them.
template<size_t N, typename... Fields>
void writeFields(PageBytes &page, const QByteArrayView (&texts)[N], const Fields &...fields)
{
    // texts holds one more element than there are fields, so each field has a text on either side.
    // The comma fold runs left to right, so next counts up in step with the fields: for texts {t0,
    // t1, t2} and fields f0, f1, the output is t0 f0 t1 f1 t2.
    static_assert(sizeof...(Fields) + 1 == N, "a field between each two texts");
    size_t next = 1;
    page << texts[0];
    ((page << fields << texts[next++]), ...);
}

template<size_t N, typename... Fields>
void writeLine(PageBytes &page, const QByteArrayView (&texts)[N], const Fields &...fields)
{
    writeFields(page, texts, fields...);
    page << lineEnd;
}

void writeLine(PageBytes &page, QByteArrayView line)
{
    page << line << lineEnd;
}

void writeHead(PageBytes &page, const PageStyle &style)
{
    for (const QByteArrayView line : head)
        writeLine(page, line);
    const PageLook &look = style.look;
    writeLine(page, bodyLine, colourText(look.pageBackground));
    // A plain-text title is escaped for element content; any other title goes into the page as
    // markup, unchanged.
    const QString title = style.titleIsPlainText ? elementText(style.titleText) : style.titleText;
    writeLine(page, titleLine, colourText(look.titleColour), sizeText(look.titleSize),
              QStringView(attributeText(look.titleFace)), QStringView(title));
    writeLine(page, tableLine, colourText(look.tableBackground), colourText(look.borderColour));
}

// The link to entry from the page's folder; a file on another Windows drive or share has no path
// from there (QDir gives its full one), and is linked by its entry as the absolute links are.
QString relativeTarget(const QDir &pageFolder, const QString &entry)
{
    const QString relative = pageFolder.relativeFilePath(entry);
    return isAbsoluteLocalPath(relative) ? entry : relativeLinkPath(relative);
}

void writeRows(PageBytes &page, const PageDocument &document, const QString &pageFolder)
{
    // When the document gives no number of cells per row, each row holds a single cell.
    const qsizetype cellsInRow = document.cellsPerRow().value_or(1);
    const PageStyle &style = document.style;
    // Everything between a link's target and its caption is the same in every cell.
    PageBytes between(encoding, 128);
    writeFields(between, cellStyle, colourText(style.look.cellColour), QStringView(attributeText(style.look.cellFace)),
                sizeText(style.look.cellSize));
    const QByteArray linkMiddle = between.take();
    // Only relative links need a base folder; with any other link style each entry is written as
    // its own target.
    const std::optional<QDir> linkBase =
        document.links == LinkStyle::Relative ? std::optional<QDir>(QDir(pageFolder)) : std::nullopt;

    const QStringList &entries = document.entries;
    const qsizetype count = entries.size();
    // Each pass writes one whole row. For example, 5 entries at 2 cells a row give rows starting
    // at 0, 2 and 4, and the last row holds one entry.
    for (qsizetype i = 0; i < count; i += cellsInRow) {
        writeLine(page, rowStart);
        const qsizetype rowStop = i + cellsInRow;
        for (qsizetype j = i; j < rowStop && j < count; ++j) {
            const QString &entry = entries.at(j);
            const QString target = linkBase ? relativeTarget(*linkBase, entry) : entry;
            writeLine(page, cellStart);
            page << linkStart;
            page.appendHref(target) << linkMiddle << QStringView(elementText(onlyname(entry, style.shortCaptions)))
                                    << linkEnd << lineEnd;
            writeLine(page, cellEnd);
        }
        // Pads the last row with blank cells to its full width. In every earlier row rowStop is at
        // most count, so this loop writes nothing there. With 5 entries at 2 a row, only the row
        // starting at 4 gets one blank cell.
        for (qsizetype j = count; j < rowStop; ++j) {
            writeLine(page, cellStart);
            writeLine(page, blankCell);
            writeLine(page, cellEnd);
        }
        writeLine(page, rowEnd);
        page.flushIfFull();
    }
}

void writeClosing(PageBytes &page)
{
    writeLine(page, tableEnd);
    writeLine(page, spacer);
    writeLine(page, footerLine, QStringView(contactAddress), QStringView(contactAddress));
    for (const QByteArrayView line : closing)
        writeLine(page, line);
}

void renderPage(PageBytes &page, const PageDocument &document, const QString &pageFolder)
{
    writeHead(page, document.style);
    writeRows(page, document, pageFolder);
    writeClosing(page);
}

} // namespace

QByteArray ClassicPage::render(const PageDocument &document, const QString &pageFolder)
{
    // About 200 bytes a cell; reserving once spares the copies of a growing buffer.
    PageBytes page(encoding, 1024 + 200 * document.entries.size());
    renderPage(page, document, pageFolder);
    return page.take();
}

bool ClassicPage::write(const QString &fileName, const PageDocument &document, QString *errorMessage)
{
    const PageFolder folder = pageFolderOf(fileName);
    // The caller's document is copied, so replacing the entries for relative links never changes
    // it.
    PageDocument seen = document;
    if (document.links == LinkStyle::Relative)
        seen.entries = folder.seen(document.entries);
    return savePage(fileName, encoding, errorMessage,
                    [&](PageBytes &page) {
                        renderPage(page, seen, folder.real);
                        return true;
                    });
}
