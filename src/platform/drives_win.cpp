#include "drives.h"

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
    const std::wstring drive = root.left(2).toStdWString();
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = GetFullPathNameW(drive.c_str(), DWORD(path.size()), path.data(), nullptr);
    if (length >= path.size()) {
        path.resize(length);
        length = GetFullPathNameW(drive.c_str(), DWORD(path.size()), path.data(), nullptr);
    }
    return length == 0 || length >= path.size() ? root : QString::fromStdWString(path.substr(0, length));
}
