/*
 * Turns paths and URLs named from outside into entries. Each path is made absolute and clean: a
 * file gives one entry, a readable directory gives its sorted files, and anything else is only
 * counted. m_seen starts with the listed entries and grows with every entry added, so duplicates
 * are counted rather than added.
 */
#include "pathentries.h"

#include "page/filenamebytes.h"
#include "page/pathtext.h"
#include "platform/directoryfiles.h"

#include <QDir>

namespace {

QString absoluteCleanPath(const QString &path)
{
    if (QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    // A relative path is joined to the current directory first: "a/../b.txt" from /home/u becomes
    // /home/u/b.txt.
    return QDir::cleanPath(processCurrentDirectory() + QLatin1Char('/') + path);
}

} // namespace

EntryGatherer::EntryGatherer(const QStringList &listed)
    : m_seen(listed.cbegin(), listed.cend())
{
}

void EntryGatherer::addPath(const QString &path)
{
    const QString absolute = absoluteCleanPath(path);
    switch (readableKind(absolute)) {
    case ReadableKind::File:
        addEntry(absolute);
        break;
    case ReadableKind::Directory: {
        std::optional<QStringList> names = filesInDirectory(absolute);
        if (!names) {
            // A directory that cannot be listed counts once and adds nothing.
            ++m_gathered.unreadable;
            break;
        }
        sortNames(*names);
        const QString folder = fpath(absolute);
        for (const QString &name : std::as_const(*names))
            addEntry(folder + name);
        break;
    }
    case ReadableKind::None:
        ++m_gathered.unreadable;
        break;
    }
}

void EntryGatherer::addUrl(const QUrl &url)
{
    if (!url.isLocalFile()) {
        ++m_gathered.notLocal;
        return;
    }
    // The encoded path carries a name's bytes; the decoded one would turn those that are not
    // UTF-8 into replacement characters.
    addPath(decodeFileName(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1())));
}

void EntryGatherer::addUrls(const QList<QUrl> &urls)
{
    for (const QUrl &url : urls)
        addUrl(url);
}

GatheredEntries EntryGatherer::take()
{
    // Resets the batch but keeps m_seen, so later batches still skip these entries.
    return std::exchange(m_gathered, {});
}

void EntryGatherer::addEntry(const QString &entry)
{
    if (m_seen.contains(entry)) {
        ++m_gathered.alreadyListed;
        return;
    }
    m_seen.insert(entry);
    m_gathered.entries.append(entry);
}
