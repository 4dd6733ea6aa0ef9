#include "drives.h"

#include <QStorageInfo>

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

QString Drives::startingDirectoryOf(const QString &root)
{
    return root;
}
