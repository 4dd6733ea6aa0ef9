/*
 * Reads directories for the path gatherer: the files or subdirectories directly inside one,
 * unsorted and without . and .., or nothing when it is missing or unreadable, and the kind of each
 * path in a list.
 */
#include "directoryfiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

std::optional<QStringList> visibleEntries(const QString &directory, QDir::Filters filters)
{
    const QDir dir(directory);
    if (!dir.exists() || !dir.isReadable())
        return std::nullopt;
    return dir.entryList(filters | QDir::NoDotAndDotDot, QDir::Unsorted);
}

} // namespace

std::optional<QStringList> filesInDirectory(const QString &directory)
{
    return visibleEntries(directory, QDir::Files);
}

std::optional<QStringList> subdirectoriesOf(const QString &directory)
{
    return visibleEntries(directory, QDir::Dirs);
}

QList<PathKind> pathKinds(const QStringList &paths)
{
    QList<PathKind> kinds;
    kinds.reserve(paths.size());
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // isFile and isDir follow links, so a link counts as what it points to; an existing path
        // that is neither is Special.
        kinds.append(info.isFile()  ? PathKind::File
                     : info.isDir() ? PathKind::Directory
                     : info.exists() ? PathKind::Special
                                     : PathKind::None);
    }
    return kinds;
}
