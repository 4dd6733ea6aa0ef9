/*
 * Writes a page in either format. The classic format goes straight to PageWriter. The modern
 * format first gathers every entry's details in one call, optionally lists the entries whose
 * details are not Present, then hands the content and details to ModernPage.
 */
#include "pagesaving.h"

#include "page/modernpage.h"
#include "page/pagewriter.h"

namespace {

// Pairs entries and details by index, so details must hold at least as many items as entries, in
// the same order.
QList<UnusableEntry> unusableEntries(const QStringList &entries, const QList<EntryDetails> &details)
{
    QList<UnusableEntry> unusable;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (details.at(i).presence != EntryDetails::Presence::Present)
            unusable.append({entries.at(i), details.at(i).presence});
    }
    return unusable;
}

} // namespace

SaveOutcome writePageAs(PageFormat format, LinkStyle links, const QString &fileName, const PageContent &content,
                        QString *errorMessage, const std::atomic<bool> *cancel,
                        const EntryDetailsGatherer::Progress &progress, QList<UnusableEntry> *unusable)
{
    if (format == PageFormat::Classic)
        return PageWriter::write(fileName, content, errorMessage) == PageWriter::Result::Written ? SaveOutcome::Written
                                                                                               : SaveOutcome::Failed;
    // Default Options: thumbnails on, from the desktop's own cache folder.
    std::optional<QList<EntryDetails>> details = EntryDetailsGatherer::gather(content.entries, {}, cancel, progress);
    // Missing details count as a cancel, and no file is written.
    if (!details)
        return SaveOutcome::Cancelled;
    if (unusable)
        *unusable = unusableEntries(content.entries, *details);
    const ModernPageRequest request{content, std::move(*details), links};
    return ModernPage::write(fileName, request, errorMessage) ? SaveOutcome::Written : SaveOutcome::Failed;
}
