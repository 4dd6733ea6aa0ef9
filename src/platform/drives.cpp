#include "drives.h"

#include <QDir>
#include <QStorageInfo>

namespace {

bool isBrowsedVolume(const QStorageInfo &storage)
{
    const QString root = storage.rootPath();
    return storage.isValid() && storage.isReady()
           && (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/"))
               || root.startsWith(QLatin1String("/mnt/")));
}

} // namespace

Drives::Drives(QList<Volume> volumes)
    : m_volumes(std::move(volumes))
{
}

Drives Drives::forThisSystem()
{
    const QStorageInfo rootStorage = QStorageInfo::root();
    QList<Volume> volumes{{rootStorage.rootPath(), QStringLiteral("/ 根文件系统")}};
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
        if (!isBrowsedVolume(storage))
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
    const QString processDirectory = QDir::currentPath();
    return volumeOf(processDirectory) == volume ? processDirectory : m_volumes.at(volume).root;
}

bool Drives::setCurrentDirectory(const QString &path)
{
    if (!QDir::setCurrent(path))
        return false;
    const int volume = volumeOf(path);
    if (volume >= 0)
        m_currentDirectories.insert(volume, QDir::cleanPath(path));
    return true;
}
