#include "pagesaving.h"

#include "identity/messages.h"
#include "page/classicpage.h"
#include "system/localpaths.h"
#include "page/modernpage.h"
#include "system/savefile.h"

#include <QDir>
#include <QFileInfo>

namespace {

QList<UnusableEntry> unusableEntries(const QStringList &entries, const EntryDetailsList &details)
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
    if (!entry.endsWith(page.fileName(), localPathCase))
        return false;
    const QFileInfo info(entry);
    if (info.fileName().compare(page.fileName(), localPathCase) != 0)
        return false;
    if (QDir::cleanPath(info.absoluteFilePath()).compare(QDir::cleanPath(page.absoluteFilePath()), localPathCase) == 0)
        return true;
    const QString canonical = info.canonicalFilePath();
    return !canonical.isEmpty() && canonical.compare(page.canonicalFilePath(), localPathCase) == 0;
}

// Whether entries hold the page that is being written: a folder, a drop or a page read back may
// have brought in the page of an earlier run, and a page of cards never shows a card of itself.
bool listsItself(const QStringList &entries, const QString &fileName)
{
    const QFileInfo page(fileName);
    return std::any_of(entries.cbegin(), entries.cend(), [&page](const QString &entry) { return isSameFile(entry, page); });
}

// Leaves the page that is being written out of entries, and out of their details.
void leaveOutItself(QStringList *entries, EntryDetailsList *details, const QString &fileName)
{
    const QFileInfo page(fileName);
    qsizetype kept = 0;
    for (qsizetype i = 0; i < entries->size(); ++i) {
        if (isSameFile(entries->at(i), page))
            continue;
        // Moved only once one is left out, so that a list without the page is not copied.
        if (kept != i) {
            (*entries)[kept] = std::move((*entries)[i]);
            (*details)[kept] = std::move((*details)[i]);
        }
        ++kept;
    }
    if (kept < entries->size()) {
        entries->resize(kept);
        details->truncate(kept);
    }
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
    EntryDetailsGatherer gathering({}, cancel, progress);
    // Nothing is gathered for a page that is refused.
    if (document.format == PageFormat::Modern && document.cellsPerRow())
        gathering.add(document.entries);
    return writePage(fileName, document, gathering, errorMessage, unusable);
}

SaveOutcome writePage(const QString &fileName, const PageDocument &document, EntryDetailsGatherer &gathering,
                      QString *errorMessage, QList<UnusableEntry> *unusable)
{
    if (!document.cellsPerRow()) {
        *errorMessage = Message::columnRange();
        return SaveOutcome::Failed;
    }
    // The design's page links whatever the list holds, itself included.
    if (document.format == PageFormat::Classic)
        return outcomeOf(ClassicPage::write(fileName, document, errorMessage));
    // The cards are written as their details arrive, while the rest are still gathered; a page
    // rewritten in place waits for them all, so that a cancel leaves the old page whole.
    if (!listsItself(document.entries, fileName) && !SaveFile::rewritesInPlace(fileName)) {
        QString error;
        const bool written = ModernPage::write(fileName, document, gathering.arriving(), &error);
        // A page that cannot be written says so at once, whatever is still gathered or cancelled.
        if (!written && !error.isEmpty()) {
            gathering.stop();
            *errorMessage = error;
            return SaveOutcome::Failed;
        }
        const std::optional<EntryDetailsList> details = gathering.take();
        if (!written) {
            errorMessage->clear(); // a cancelled page says nothing
            return SaveOutcome::Cancelled;
        }
        if (unusable && details)
            *unusable = unusableEntries(document.entries, *details);
        return SaveOutcome::Written;
    }
    std::optional<EntryDetailsList> details = gathering.take();
    if (!details)
        return SaveOutcome::Cancelled;
    PageDocument written = document;
    leaveOutItself(&written.entries, &*details, fileName);
    if (unusable)
        *unusable = unusableEntries(written.entries, *details);
    return outcomeOf(ModernPage::write(fileName, written, *details, errorMessage));
}
