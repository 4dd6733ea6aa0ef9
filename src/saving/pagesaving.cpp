#include "pagesaving.h"

#include "identity/messages.h"
#include "page/classicpage.h"
#include "page/modernpage.h"

namespace {

QList<UnusableEntry> unusableEntries(const QStringList &entries, const QList<EntryDetails> &details)
{
    QList<UnusableEntry> unusable;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (details.at(i).presence != EntryDetails::Presence::Present)
            unusable.append({entries.at(i), details.at(i).presence});
    }
    return unusable;
}

SaveOutcome outcomeOf(bool written)
{
    return written ? SaveOutcome::Written : SaveOutcome::Failed;
}

} // namespace

SaveOutcome writePage(const QString &fileName, const PageDocument &document, QString *errorMessage,
                      const std::atomic<bool> *cancel, const EntryDetailsGatherer::Progress &progress,
                      QList<UnusableEntry> *unusable)
{
    if (!document.cellsPerRow()) {
        *errorMessage = Message::columnRange();
        return SaveOutcome::Failed;
    }
    if (document.format == PageFormat::Classic)
        return outcomeOf(ClassicPage::write(fileName, document, errorMessage));
    const std::optional<QList<EntryDetails>> details =
        EntryDetailsGatherer::gather(document.entries, {}, cancel, progress);
    if (!details)
        return SaveOutcome::Cancelled;
    if (unusable)
        *unusable = unusableEntries(document.entries, *details);
    return outcomeOf(ModernPage::write(fileName, document, *details, errorMessage));
}
