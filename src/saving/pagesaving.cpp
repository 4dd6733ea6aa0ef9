#include "pagesaving.h"

#include "identity/messages.h"
#include "page/classicpage.h"
#include "page/modernpage.h"

#include <QDir>
#include <QFileInfo>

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

// Whether entry names the page: the same path, or the same name in a folder that leads to the
// page's through links. Only an entry of the page's file name is looked up on disk.
bool isSameFile(const QString &entry, const QFileInfo &page)
{
    if (!entry.endsWith(page.fileName()))
        return false;
    const QFileInfo info(entry);
    if (info.fileName() != page.fileName())
        return false;
    if (QDir::cleanPath(info.absoluteFilePath()) == QDir::cleanPath(page.absoluteFilePath()))
        return true;
    const QString canonical = info.canonicalFilePath();
    return !canonical.isEmpty() && canonical == page.canonicalFilePath();
}

// The document without the page that is being written: a folder, a drop or a page read back may
// have brought in the page of an earlier run, and a page of cards never shows a card of itself.
PageDocument withoutItself(const PageDocument &document, const QString &fileName)
{
    const QFileInfo page(fileName);
    PageDocument written = document;
    written.entries.removeIf([&page](const QString &entry) { return isSameFile(entry, page); });
    return written;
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
    // The design's page links whatever the list holds, itself included.
    if (document.format == PageFormat::Classic)
        return outcomeOf(ClassicPage::write(fileName, document, errorMessage));
    const PageDocument written = withoutItself(document, fileName);
    const std::optional<QList<EntryDetails>> details =
        EntryDetailsGatherer::gather(written.entries, {}, cancel, progress);
    if (!details)
        return SaveOutcome::Cancelled;
    if (unusable)
        *unusable = unusableEntries(written.entries, *details);
    return outcomeOf(ModernPage::write(fileName, written, *details, errorMessage));
}
