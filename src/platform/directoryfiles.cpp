#include "directoryfiles.h"

#include "page/filenamebytes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>
#endif

#ifdef Q_OS_UNIX

namespace {

bool isFile(int directoryFd, const dirent *entry)
{
    if (entry->d_type == DT_REG)
        return true;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return false;
    struct stat info;
    return fstatat(directoryFd, entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

} // namespace

// Qt's own listing passes over names that are not valid UTF-8, so the directory is read directly.
std::optional<QStringList> filesInDirectory(const QString &directory)
{
    DIR *dir = opendir(QFile::encodeName(directory).constData());
    if (!dir)
        return std::nullopt;
    QStringList names;
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] != '.' && isFile(dirfd(dir), entry))
            names.append(decodeFileName(entry->d_name));
    }
    closedir(dir);
    return names;
}

#else

std::optional<QStringList> filesInDirectory(const QString &directory)
{
    const QDir dir(directory);
    if (!dir.exists() || !dir.isReadable())
        return std::nullopt;
    QStringList names;
    QDirIterator files(directory, QDir::Files);
    while (files.hasNext()) {
        files.next();
        names.append(files.fileName());
    }
    return names;
}

#endif
