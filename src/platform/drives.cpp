#include "drives.h"

#include "files/directoryfiles.h"
#include "page/localpaths.h"

#include <QDir>
#include <QStorageInfo>

bool Drives::isBrowsedMountPoint(const QString &root)
{
    for (const QLatin1String folder : {QLatin1String("/media"), QLatin1String("/run/media"), QLatin1String("/mnt")}) {
        if (root == folder || (root.startsWith(folder) && root.at(folder.size()) == QLatin1Char('/')))
            return true;
    }
    return false;
}

Drives::Drives(QList<Volume> volumes)
    : m_volumes(std::move(volumes))
{
}

Drives Drives::forThisSystem()
{
    const QStorageInfo rootStorage = QStorageInfo::root();
    QList<Volume> volumes{{rootStorage.rootPath(), tr("/ 根文件系统")}};
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
        if (!storage.isValid() || !storage.isReady() || !isBrowsedMountPoint(storage.rootPath()))
            continue;
        const QString name = storage.displayName();
        volumes.append({storage.rootPath() + QLatin1Char('/'),
                        QStringLiteral("%1 (%2)").arg(name, storage.rootPath())});
    }
    return Drives(volumes);
}

int Drives::volumeOf(const QString &path) const
{
    const QString directory = QDir::cleanPath(path) + QLatin1Char('/');
    int best = -1;
    for (int i = 0; i < m_volumes.size(); ++i) {
        const QString &root = m_volumes.at(i).root;
        if (directory.startsWith(root) && (best < 0 || root.size() > m_volumes.at(best).root.size()))
            best = i;
    }
    return best;
}

QString Drives::currentDirectoryOf(int volume) const
{
    if (m_currentDirectories.contains(volume))
        return m_currentDirectories.value(volume);
    const QString processDirectory = processCurrentDirectory();
    return volumeOf(processDirectory) == volume ? processDirectory : m_volumes.at(volume).root;
}

bool Drives::setCurrentDirectory(const QString &path)
{
    if (!setProcessCurrentDirectory(path))
        return false;
    const int volume = volumeOf(path);
    if (volume >= 0)
        m_currentDirectories.insert(volume, QDir::cleanPath(path));
    return true;
}
