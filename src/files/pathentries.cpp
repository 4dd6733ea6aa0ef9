/*
 * Turns paths and URLs from outside the file browser into list entries. addUrls keeps local file
 * URLs and passes them to addPaths. addPaths makes each path absolute, learns every kind in one
 * call, and adds a file as itself or a folder's files in sorted order, with m_seen letting each
 * entry in once. Entries and skips build up until take hands them over, and onAdded hears of new
 * entries in batches meanwhile.
 */
#include "pathentries.h"

#include "system/localpaths.h"
#include "page/pathtext.h"
#include "files/directoryfiles.h"

#include <QDir>

QString absolutePathOf(const QString &path)
{
    return absoluteCleanPath(path, processCurrentDirectory());
}

std::optional<QString> localPathOf(const QUrl &url)
{
    // Qt takes "file://host/path" for a local file whatever the host.
    const QString host = url.host();
    // So only an empty host or localhost, matched without regard to case, counts as this machine.
    if (!url.isLocalFile() || !(host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0))
        return std::nullopt;
    return localPathOfFileUrl(url);
}

EntryGatherer::EntryGatherer(const QStringList &listed)
{
    m_seen.reserve(listed.size());
    for (const QString &entry : listed)
        m_seen.insert(localPathKey(entry));
}

void EntryGatherer::addPaths(const QStringList &paths)
{
    const QString currentDirectory = processCurrentDirectory();
    QStringList absolute;
    absolute.reserve(paths.size());
    for (const QString &path : paths)
        absolute.append(absoluteCleanPath(path, currentDirectory));
    const QList<PathKind> kinds = pathKinds(absolute);
    // Only the set is reserved. Entries reserved for each batch of a long list would be copied
    // whole every time, and held twice at the last batch; growing by themselves, they are not.
    m_seen.reserve(m_seen.size() + absolute.size());
    for (qsizetype i = 0; i < absolute.size(); ++i) {
        addFound(absolute.at(i), kinds.at(i));
        constexpr qsizetype fewHundred = 256;
        // A folder's files are told at once, while single files are told once 256 or more wait:
        // for 600 new single files, after the 256th and the 512th, with the last 88 told by
        // tellAdded(1) below.
        tellAdded(kinds.at(i) == PathKind::Directory ? 1 : fewHundred);
    }
    // Tells whatever is still untold; a call that added nothing tells nothing.
    tellAdded(1);
}

void EntryGatherer::addFound(const QString &absolute, PathKind kind)
{
    switch (kind) {
    case PathKind::File:
    case PathKind::Special: // named as it is; its card says what it is, and it is never opened
        addEntry(absolute);
        break;
    case PathKind::Directory: {
        std::optional<QStringList> names = filesInDirectory(absolute);
        if (!names) {
            skip(absolute, GatheredEntries::SkipReason::Unreadable);
            break;
        }
        sortNames(*names);
        const QString folder = fpath(absolute);
        for (const QString &name : std::as_const(*names))
            addEntry(folder + name);
        break;
    }
    case PathKind::None:
        skip(absolute, GatheredEntries::SkipReason::Unreadable);
        break;
    }
}

void EntryGatherer::addUrls(const QList<QUrl> &urls)
{
    QStringList paths;
    paths.reserve(urls.size());
    for (const QUrl &url : urls) {
        if (const std::optional<QString> path = localPathOf(url))
            paths.append(*path);
        else
            skip(url.toDisplayString(), GatheredEntries::SkipReason::NotLocal);
    }
    addPaths(paths);
}

GatheredEntries EntryGatherer::take()
{
    // m_told restarts with the emptied entries, but m_seen is kept, so a path taken before is
    // still skipped as AlreadyListed.
    m_told = 0;
    return std::exchange(m_gathered, {});
}

void EntryGatherer::tellAdded(qsizetype atLeast)
{
    const QStringList &entries = m_gathered.entries;
    if (!m_onAdded || entries.size() - m_told < atLeast)
        return;
    m_onAdded(entries.sliced(m_told));
    m_told = entries.size();
}

void EntryGatherer::addEntry(const QString &entry)
{
    // Entries are compared by localPathKey, not as written, so two entries with the same key are
    // added once and the later one is skipped.
    const QString key = localPathKey(entry);
    if (m_seen.contains(key)) {
        skip(entry, GatheredEntries::SkipReason::AlreadyListed);
        return;
    }
    m_seen.insert(key);
    m_gathered.entries.append(entry);
}

void EntryGatherer::skip(const QString &input, GatheredEntries::SkipReason reason)
{
    m_gathered.skipped.append({input, reason});
}
