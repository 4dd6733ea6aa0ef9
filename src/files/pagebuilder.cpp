/*
 * Assembles the content of one page from its settings, its entries and the file it is written to,
 * adding the program's contact address and title.
 */
#include "pagebuilder.h"

#include "identity/programidentity.h"
#include "page/localpaths.h"

#include <QDir>

std::optional<PageContent> buildPageContent(const PageSettings &settings, const QStringList &entries,
                                            const QString &pageFile)
{
    PageContent content;
    if (!entries.isEmpty()) {
        const std::optional<double> columns = parseColumnNumber(settings.columnText);
        if (!columns)
            return std::nullopt;
        content.cellsPerRow = cellsPerRow(*columns);
    }
    content.style = settings.style;
    content.entries = entries;
    content.contactAddress = contactAddress;
    content.programName = applicationTitle;
    // Only relative links get a base, the folder holding pageFile; the other link styles leave
    // linkBase as PageContent starts it.
    if (settings.links == LinkStyle::Relative)
        content.linkBase = folderOfFile(pageFile);
    return content;
}
