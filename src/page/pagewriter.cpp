/*
 * Renders the classic page in GB18030: a head with the page colour and the title, a table of link
 * cells in rows of cellsPerRow, and a footer with a mail link. render builds the whole page in
 * memory, while write hands the same rendering to savePage for a file. Rows go out one at a time,
 * and the buffer is checked after each row.
 */
#include "pagewriter.h"

#include "htmlescape.h"
#include "pagebytes.h"
#include "pathtext.h"

#include <QDir>

#include <algorithm>

namespace {

// GB18030 is the superset of GB2312 that the meta line declares, so every character of a title or
// file name has its bytes.
constexpr const char *pageEncoding = "GB18030";

QByteArray colourText(ColourValue colour)
{
    return bgr2rgb(colour).toLatin1();
}

QByteArray sizeText(float size)
{
    return QByteArray::number(csize(size));
}

void writeHead(PageBytes &page, const PageStyle &style)
{
    page << "<html>\r\n"
         << "<head>\r\n"
         // The browser tab's title is fixed, whatever the user's title: pages are compared byte for byte.
         << "<title>***VORN*** Buld </title>\r\n"
         << "<meta http-equiv='Content-Type' content='text/html; charset=gb2312'></head>\r\n"
         << "<body bgcolor='#" << colourText(style.pageBackground) << "'>\r\n"
         << "<p align='center'> <font color='#" << colourText(style.titleColour)
         << "' size=" << sizeText(style.titleSize) << " face='"
         << QStringView(faceAttributeText(style.titleFace)) << "'>"
         << QStringView(style.titleIsPlainText ? captionText(style.titleText) : style.titleText)
         << "</font></p>\r\n"
         << "<table width='85%' border='1' align='center' bgcolor='#"
         << colourText(style.tableBackground) << "' bordercolor='#" << colourText(style.borderColour)
         << "'>\r\n";
}

void writeRows(PageBytes &page, const PageContent &content)
{
    // A width below one counts as one, so the row loop always advances.
    const qsizetype cellsInRow = std::max<qsizetype>(content.cellsPerRow, 1);
    const PageStyle &style = content.style;
    // Everything between a link's target and its caption is the same in every cell.
    PageBytes between(pageEncoding, 128);
    between << "'> <font color='#" << colourText(style.cellColour) << "' face='"
            << QStringView(faceAttributeText(style.cellFace)) << "' size='" << sizeText(style.cellSize)
            << "'>";
    const QByteArray linkMiddle = between.take();
    // The QDir is built once rather than for each entry.
    const std::optional<QDir> linkBase =
        content.linkBase.isEmpty() ? std::nullopt : std::optional<QDir>(QDir(content.linkBase));

    const qsizetype count = content.entries.size();
    // With 5 entries and 3 cells a row, rows start at 0 and 3; the second row writes entries 3 and
    // 4 and then one blank cell for j = 5.
    for (qsizetype i = 0; i < count; i += cellsInRow) {
        page << "  <tr> \r\n";
        const qsizetype rowEnd = i + cellsInRow;
        for (qsizetype j = i; j < rowEnd && j < count; ++j) {
            const QString &entry = content.entries.at(j);
            const QString target = linkBase ? relativeLinkPath(linkBase->relativeFilePath(entry)) : entry;
            page << "    <td>\r\n      <div align='center'><a href='";
            page.appendHref(target) << linkMiddle << QStringView(captionText(onlyname(entry, style.shortCaptions)))
                 << "</font></a></div>\r\n    </td>\r\n";
        }
        // Runs only in the last row when the entries run out before rowEnd; a list that fills its
        // rows gets no blank cells.
        for (qsizetype j = count; j < rowEnd; ++j)
            page << "    <td>\r\n      &nbsp;\r\n    </td>\r\n";
        page << "  </tr>\r\n";
        // Checked only after a row is complete, so any flush falls between rows.
        page.flushIfFull();
    }
}

void writeClosing(PageBytes &page, const QString &contactAddress)
{
    page << "</table>\r\n"
         << "<p>&nbsp;</p>\r\n"
         << "<p>email to ***VORN*** ----&gt;&gt; <a href='mailto:" << QStringView(contactAddress)
         << "'>" << QStringView(contactAddress) << "</a></p>\r\n"
         << "</body>\r\n"
         << "</html>\r\n";
}

void renderPage(PageBytes &page, const PageContent &content)
{
    writeHead(page, content.style);
    writeRows(page, content);
    writeClosing(page, content.contactAddress);
}

} // namespace

QByteArray PageWriter::render(const PageContent &content)
{
    // About 200 bytes a cell; reserving once spares the copies of a growing buffer.
    PageBytes page(pageEncoding, 1024 + 200 * content.entries.size());
    renderPage(page, content);
    return page.take();
}

PageWriter::Result PageWriter::write(const QString &fileName, const PageContent &content,
                                     QString *errorMessage)
{
    // The result only tells whether the page was written; the reason for a failure reaches
    // errorMessage through savePage.
    const bool saved = savePage(fileName, pageEncoding, errorMessage,
                                [&](PageBytes &page) { renderPage(page, content); });
    return saved ? Result::Written : Result::FileError;
}
