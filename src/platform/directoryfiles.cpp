/*
 * Lists a directory's files or subdirectories, tells whether a path is a readable file or
 * directory, and gets and sets the process's current directory. On Unix it passes encoded name
 * bytes to the C library, so a name that is not valid UTF-8 survives through encodeFileName and
 * decodeFileName. Other systems use QDir and QFileInfo. Listings come back unsorted, and sortNames
 * orders them.
 */
#include "directoryfiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

void sortNames(QStringList &names)
{
    // The order is case-insensitive first, with ties broken by a case-sensitive comparison so
    // equal-looking names still get a fixed order: "B" sorts before "b".
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
}

#ifdef Q_OS_UNIX

#include "page/filenamebytes.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether an entry is, or links to, a file of the kind given twice: as readdir and as stat name it.
bool isOfKind(int directoryFd, const dirent *entry, unsigned char direntKind, mode_t statKind)
{
    // A known type settles the case without stat. Only links and unknown entries are looked up
    // with stat, which follows links, so a link to a regular file counts.
    if (entry->d_type == direntKind)
        return true;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return false;
    struct stat info;
    return fstatat(directoryFd, entry->d_name, &info, 0) == 0 && (info.st_mode & S_IFMT) == statKind;
}

// Qt's own listing passes over names that are not valid UTF-8, so the directory is read directly.
template<typename Accept>
std::optional<QStringList> visibleEntries(const QString &directory, Accept accept)
{
    DIR *dir = opendir(encodeFileName(directory).constData());
    if (!dir)
        return std::nullopt;
    QStringList names;
    while (const dirent *entry = readdir(dir)) {
        // A leading '.' excludes ".", ".." and hidden entries alike.
        if (entry->d_name[0] != '.' && accept(dirfd(dir), entry))
            names.append(decodeFileName(entry->d_name));
    }
    // readdir also ends on an error, and then the names read so far are returned.
    closedir(dir);
    return names;
}

} // namespace

std::optional<QStringList> filesInDirectory(const QString &directory)
{
    return visibleEntries(directory, [](int fd, const dirent *entry) { return isOfKind(fd, entry, DT_REG, S_IFREG); });
}

std::optional<QStringList> subdirectoriesOf(const QString &directory)
{
    return visibleEntries(directory, [](int fd, const dirent *entry) { return isOfKind(fd, entry, DT_DIR, S_IFDIR); });
}

ReadableKind readableKind(const QString &path)
{
    const QByteArray bytes = encodeFileName(path);
    struct stat info;
    if (stat(bytes.constData(), &info) != 0)
        return ReadableKind::None;
    // A file needs read permission. A directory needs read and search permission, so that it can
    // be listed and entered.
    if (S_ISREG(info.st_mode))
        return access(bytes.constData(), R_OK) == 0 ? ReadableKind::File : ReadableKind::None;
    if (S_ISDIR(info.st_mode))
        return access(bytes.constData(), R_OK | X_OK) == 0 ? ReadableKind::Directory : ReadableKind::None;
    return ReadableKind::None;
}

QString processCurrentDirectory()
{
    // Qt's current path loses the bytes of a name that is not UTF-8.
    QByteArray buffer(4096, Qt::Uninitialized);
    // The buffer starts at 4096 bytes and doubles while getcwd reports ERANGE; any other error
    // falls back on Qt's path.
    while (!getcwd(buffer.data(), size_t(buffer.size()))) {
        if (errno != ERANGE)
            return QDir::currentPath();
        buffer.resize(buffer.size() * 2);
    }
    return decodeFileName(buffer.constData());
}

bool setProcessCurrentDirectory(const QString &path)
{
    return chdir(encodeFileName(path).constData()) == 0;
}

#else

namespace {

std::optional<QStringList> visibleEntries(const QString &directory, QDir::Filters filters)
{
    const QDir dir(directory);
    if (!isReadableDirectory(directory))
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

ReadableKind readableKind(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isReadable())
        return ReadableKind::None;
    if (info.isFile())
        return ReadableKind::File;
    // As on Unix, a directory must also be searchable.
    return info.isDir() && info.isExecutable() ? ReadableKind::Directory : ReadableKind::None;
}

QString processCurrentDirectory()
{
    return QDir::currentPath();
}

bool setProcessCurrentDirectory(const QString &path)
{
    return QDir::setCurrent(path);
}

#endif
