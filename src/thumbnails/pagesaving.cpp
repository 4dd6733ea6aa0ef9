#include "pagesaving.h"

#include "page/modernpage.h"
#include "page/pagewriter.h"

SaveOutcome writePageAs(PageFormat format, LinkStyle links, const QString &fileName, const PageContent &content,
                        QString *errorMessage, const std::atomic<bool> *cancel,
                        const EntryDetailsGatherer::Progress &progress)
{
    if (format == PageFormat::Classic)
        return PageWriter::write(fileName, content, errorMessage) == PageWriter::Result::Written ? SaveOutcome::Written
                                                                                               : SaveOutcome::Failed;
    std::optional<QList<EntryDetails>> details = EntryDetailsGatherer::gather(content.entries, {}, cancel, progress);
    if (!details)
        return SaveOutcome::Cancelled;
    const ModernPageRequest request{content, std::move(*details), links};
    return ModernPage::write(fileName, request, errorMessage) == PageWriter::Result::Written ? SaveOutcome::Written
                                                                                           : SaveOutcome::Failed;
}
