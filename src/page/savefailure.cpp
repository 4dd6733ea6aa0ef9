/*
 * Builds the message shown when a page cannot be saved: the file's native path, then a reason
 * found by looking at the file system after the failure. failureReason checks its causes in a
 * fixed order. First a folder in the file's place, then a missing or unenterable folder, a
 * read-only file, a folder that refuses new files and a lack of space. Only when none of these
 * applies does it fall back on the save's own error text.
 */
#include "savefailure.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

// The nearest folder on the way to path that exists, or path itself.
QFileInfo nearestExisting(const QString &path)
{
    // Climbs one parent at a time and stops at the root, so a path whose folders are all missing
    // still ends.
    QFileInfo info(path);
    while (!info.exists() && !info.isRoot())
        info = QFileInfo(info.absolutePath());
    return info;
}

// The error texts of the save itself do not tell a full disk from a read-only file.
QString failureReason(const QString &fileName, qsizetype pageSize, const QSaveFile &file)
{
    const QFileInfo target(fileName);
    const QFileInfo folder(target.absolutePath());
    const auto native = [](const QFileInfo &info) { return QDir::toNativeSeparators(info.absoluteFilePath()); };
    if (target.isDir())
        return QStringLiteral("已有同名的文件夹");
    if (!folder.exists()) {
        // A missing folder may lie behind one that cannot be entered: with /a unenterable, saving
        // to /a/b/c.html blames /a.
        const QFileInfo reachable = nearestExisting(folder.absoluteFilePath());
        if (reachable.isDir() && !reachable.isExecutable())
            return QStringLiteral("没有进入文件夹“%1”的权限").arg(native(reachable));
        return QStringLiteral("文件夹不存在");
    }
    if (!folder.isDir())
        return QStringLiteral("文件夹不存在");
    if (!folder.isExecutable())
        return QStringLiteral("没有进入文件夹“%1”的权限").arg(native(folder));
    if (target.exists() && !target.isWritable())
        return QStringLiteral("文件是只读的");
    if (!target.exists() && !folder.isWritable())
        return QStringLiteral("没有在文件夹“%1”中创建文件的权限").arg(native(folder));
    // Space is checked last: fewer bytes free than the attempted size counts as a full disk, and
    // unknown storage skips the check.
    const QStorageInfo storage(folder.absoluteFilePath());
    if (storage.isValid() && storage.bytesAvailable() < pageSize)
        return QStringLiteral("磁盘空间不足");
    return QStringLiteral("写入失败（%1）").arg(file.errorString());
}

} // namespace

QString saveFailureMessage(const QString &fileName, qsizetype attemptedSize, const QSaveFile &file)
{
    return QStringLiteral("无法保存文件“%1”：%2")
        .arg(QDir::toNativeSeparators(fileName), failureReason(fileName, attemptedSize, file));
}
