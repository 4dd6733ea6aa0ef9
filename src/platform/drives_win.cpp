#include "drives.h"

#include "system/widepath.h"

#include <QDir>
#include <QStorageInfo>

#include <windows.h>

Drives Drives::forThisSystem()
{
    QList<Volume> volumes;
    for (const QFileInfo &drive : QDir::drives()) {
        const QString root = QDir::toNativeSeparators(drive.absolutePath()); // "C:\"
        const QString letter = root.left(2).toLower();
        const QStorageInfo storage(root);
        const QString name = storage.isReady() ? storage.name() : QString();
        volumes.append({root, name.isEmpty() ? letter : QStringLiteral("%1 [%2]").arg(letter, name)});
    }
    return Drives(volumes);
}

QString Drives::startingDirectoryOf(const QString &root)
{
    // The full path of "D:" alone is the directory that the process keeps current on drive D.
    const std::wstring path = systemFullPath(root.left(2).toStdWString());
    return path.empty() ? root : QString::fromStdWString(path);
}
