#include "pagebuilder.h"

#include "directoryfiles.h"
#include "identity/programidentity.h"

#include <QDir>

namespace {

// The folder of a page, kept byte for byte: Qt's own absolute paths lose the bytes of a current
// folder whose name is not UTF-8.
QString folderOf(const QString &pageFile)
{
    const QString absolute = QDir::isAbsolutePath(pageFile) ? pageFile
                                                            : processCurrentDirectory() + QLatin1Char('/') + pageFile;
    const qsizetype slash = absolute.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : absolute.first(slash);
}

} // namespace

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
    if (settings.links == LinkStyle::Relative)
        content.linkBase = folderOf(pageFile);
    return content;
}
