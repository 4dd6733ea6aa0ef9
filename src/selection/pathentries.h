#pragma once

#include "platform/directoryfiles.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

// What paths named from outside the file browser (a drop, "Open with", the command line) add to
// the selected-files list, and what they do not.
struct GatheredEntries
{
    QStringList entries; // to append, in the order named
    int alreadyListed = 0;
    int notLocal = 0;
    int unreadable = 0;

    int skipped() const { return alreadyListed + notLocal + unreadable; }
};

// Turns paths into list entries as the add command builds them (the folder's path, a separator,
// the bare name). A file is one entry; a folder gives the files directly inside it, as the file
// list shows them. An entry listed already, or named twice, is added once.
class EntryGatherer
{
public:
    explicit EntryGatherer(const QStringList &listed = {});

    // Relative paths are taken from the current directory.
    void addPaths(const QStringList &paths);
    // Only local files count; their names keep every byte.
    void addUrls(const QList<QUrl> &urls);
    GatheredEntries take();

private:
    void addFound(const QString &absolute, PathKind kind);
    void addEntry(const QString &entry);

    QSet<QString> m_seen;
    GatheredEntries m_gathered;
};
