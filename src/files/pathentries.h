#pragma once

#include "files/directoryfiles.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <optional>

// What paths named from outside the file browser (a drop, "Open with", the command line) add to
// the selected-files list, and what they do not.
struct GatheredEntries
{
    enum class SkipReason { AlreadyListed, NotLocal, Unreadable };
    struct Skipped
    {
        QString input; // a path, or the address of what was not local
        SkipReason reason;
    };

    QStringList entries; // to append, in the order named
    QList<Skipped> skipped;

    qsizetype skippedFor(SkipReason reason) const
    {
        return std::count_if(skipped.cbegin(), skipped.cend(), [reason](const Skipped &s) { return s.reason == reason; });
    }
};

// A path named from outside, absolute and clean; a relative one is taken from the current directory.
QString absolutePathOf(const QString &path);

// The path of a file URL on this machine, every byte of its name kept; nothing for any other URL.
std::optional<QString> localPathOf(const QUrl &url);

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

    // Told the entries added since it was last told: a folder's, or a few hundred files', at a
    // time, and the rest at the end of each addPaths, so that what is known of them can be found
    // out while more are added.
    using Added = std::function<void(const QStringList &entries)>;
    void setOnAdded(const Added &onAdded) { m_onAdded = onAdded; }

private:
    void tellAdded(qsizetype atLeast);
    void addFound(const QString &absolute, PathKind kind);
    void addEntry(const QString &entry);
    void skip(const QString &input, GatheredEntries::SkipReason reason);

    QSet<QString> m_seen;
    GatheredEntries m_gathered;
    Added m_onAdded;
    qsizetype m_told = 0; // of the entries gathered, those onAdded was told of
};
