#include "directoryfiles.h"

#include "system/filenamebytes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QStringView>

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace {

PathKind kindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return PathKind::File;
    return S_ISDIR(mode) ? PathKind::Directory : PathKind::Special;
}

PathKind kindOfPath(const QString &path)
{
    struct stat info;
    return stat(encodeFileName(path).constData(), &info) == 0 ? kindOfMode(info.st_mode) : PathKind::None;
}

// What a directory entry is, links followed; the listing tells most without asking further.
PathKind kindOfEntry(int directoryFd, const dirent *entry)
{
    if (entry->d_type == DT_REG)
        return PathKind::File;
    if (entry->d_type == DT_DIR)
        return PathKind::Directory;
    struct stat info;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return PathKind::Special;
    return fstatat(directoryFd, entry->d_name, &info, 0) == 0 ? kindOfMode(info.st_mode) : PathKind::None;
}

// Calls visit(name, kind) for every entry of a directory but "." and ".."; false when the
// directory cannot be read. Qt's own listing passes over names that are not valid UTF-8, so the
// directory is read directly.
template<typename Visit>
bool visitEntries(const QString &directory, Visit visit)
{
    DIR *dir = opendir(encodeFileName(directory).constData());
    if (!dir)
        return false;
    while (const dirent *entry = readdir(dir)) {
        const char *name = entry->d_name;
        if (qstrcmp(name, ".") != 0 && qstrcmp(name, "..") != 0)
            visit(name, kindOfEntry(dirfd(dir), entry));
    }
    closedir(dir);
    return true;
}

// The kinds of a directory's entries by the bytes of their names, all read at once: finding
// ten thousand names in it costs no system call each, and no name is decoded.
class DirectoryIndex
{
public:
    bool read(const QString &directory)
    {
        struct Entry
        {
            qsizetype offset;
            qsizetype length;
            PathKind kind;
        };
        QList<Entry> entries;
        const bool listed = visitEntries(directory, [&](const char *name, PathKind kind) {
            const qsizetype length = qsizetype(qstrlen(name));
            entries.append({m_names.size(), length, kind});
            m_names.append(name, length);
        });
        // The names stay where they are from here on, so the views into them stay valid.
        m_kinds.reserve(entries.size());
        for (const Entry &entry : std::as_const(entries))
            m_kinds.insert(QByteArrayView(m_names).sliced(entry.offset, entry.length), entry.kind);
        return listed;
    }

    PathKind kindOf(QStringView name) const
    {
        constexpr qsizetype longestName = 1024;
        if (name.size() > longestName)
            return m_kinds.value(encodeFileName(name), PathKind::None);
        char bytes[longestName * 3];
        return m_kinds.value(QByteArrayView(bytes, encodeFileNameTo(name, bytes)), PathKind::None);
    }

private:
    QByteArray m_names;
    QHash<QByteArrayView, PathKind> m_kinds;
};

std::optional<QStringList> visibleEntriesOfKind(const QString &directory, PathKind wanted)
{
    QStringList names;
    const bool listed = visitEntries(directory, [&](const char *name, PathKind kind) {
        if (name[0] != '.' && kind == wanted)
            names.append(decodeFileName(name));
    });
    return listed ? std::optional<QStringList>(names) : std::nullopt;
}

} // namespace

std::optional<QStringList> filesInDirectory(const QString &directory)
{
    return visibleEntriesOfKind(directory, PathKind::File);
}

std::optional<QStringList> subdirectoriesOf(const QString &directory)
{
    return visibleEntriesOfKind(directory, PathKind::Directory);
}

QList<PathKind> pathKinds(const QStringList &paths)
{
    // Below this many paths in one folder, asking about each is cheaper than reading the folder.
    constexpr qsizetype listingPays = 32;
    // A path's folder is what comes before its last separator, "/" for the paths directly under
    // it; its name is what comes after. Both are views into paths, which outlive them.
    const auto folderOf = [](QStringView path) { return path.first(std::max<qsizetype>(path.lastIndexOf(u'/'), 1)); };
    const auto nameOf = [](QStringView path) { return path.sliced(path.lastIndexOf(u'/') + 1); };
    QList<PathKind> kinds(paths.size(), PathKind::None);
    QHash<QStringView, QList<qsizetype>> byFolder;
    QStringView lastFolder;
    QList<qsizetype> *lastGroup = nullptr;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // A system call would read a path only up to a NUL, so such a path names no file.
        if (paths.at(i).contains(QChar::Null))
            continue;
        const QStringView folder = folderOf(paths.at(i));
        if (!lastGroup || folder != lastFolder) { // paths of one folder mostly come together
            lastFolder = folder;
            lastGroup = &byFolder[folder];
        }
        lastGroup->append(i);
    }
    for (auto group = byFolder.cbegin(); group != byFolder.cend(); ++group) {
        DirectoryIndex index;
        const bool useIndex = group.value().size() >= listingPays && index.read(group.key().toString());
        for (qsizetype i : group.value()) {
            const QStringView name = nameOf(paths.at(i));
            kinds[i] = useIndex && !name.isEmpty() ? index.kindOf(name) : kindOfPath(paths.at(i));
        }
    }
    return kinds;
}
