#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

class QMimeType;

// A thumbnailer the desktop has installed: the [Thumbnailer Entry] of a *.thumbnailer key file.
struct Thumbnailer
{
    QString exec; // the Exec key, its key-file escapes undone
    QStringList mimeTypes;
};

// The thumbnailers in thumbnailers/ under each data folder, found as file managers find them: of
// key files with the same name, the first folder's counts; one whose TryExec program is not
// installed is left out.
class ThumbnailerRegistry
{
public:
    // The desktop's data folders: $XDG_DATA_HOME (or ~/.local/share), then each of
    // $XDG_DATA_DIRS (or /usr/local/share and /usr/share).
    static QStringList desktopDataFolders();

    explicit ThumbnailerRegistry(const QStringList &dataFolders);

    // The thumbnailer for mime: one that names the type or an alias of it, else one that names a
    // type it inherits from; null when there is none. Safe to call from any thread.
    const Thumbnailer *forType(const QMimeType &mime) const;

private:
    const Thumbnailer *lookUp(const QMimeType &mime) const;

    QList<Thumbnailer> m_thumbnailers;
    // What forType found for each MIME type: a folder of many files has few types.
    mutable QMutex m_foundLock;
    mutable QHash<QString, const Thumbnailer *> m_found;
};
