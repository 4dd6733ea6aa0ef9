/*
 * Builds the Unix volume list with the root file system first. Each valid, ready mount under the
 * browsed folders follows, labelled with its name and mount path.
 */
#include "drives.h"
#include "drives_unix.h"

#include <QStorageInfo>

bool isBrowsedMountPoint(const QString &root)
{
    for (const QLatin1String folder : {QLatin1String("/media"), QLatin1String("/run/media"), QLatin1String("/mnt")}) {
        // The character after the prefix must be '/', so "/mntx" is not taken as lying under
        // "/mnt".
        if (root == folder || (root.startsWith(folder) && root.at(folder.size()) == QLatin1Char('/')))
            return true;
    }
    return false;
}

Drives Drives::forThisSystem()
{
    const QStorageInfo rootStorage = QStorageInfo::root();
    QList<Volume> volumes{{rootStorage.rootPath(), tr("/ 根文件系统")}};
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
        if (!storage.isValid() || !storage.isReady() || !isBrowsedMountPoint(storage.rootPath()))
            continue;
        const QString name = storage.displayName();
        // The added '/' gives each root the separator that Volume expects.
        volumes.append({storage.rootPath() + QLatin1Char('/'),
                        QStringLiteral("%1 (%2)").arg(name, storage.rootPath())});
    }
    return Drives(volumes);
}

QString Drives::startingDirectoryOf(const QString &root)
{
    return root;
}
