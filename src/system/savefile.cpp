#include "system/savefile.h"

#include <QDir>

// The target is replaced only by a file whose every byte is on disk and that is closed: never by
// one cut short. A step that fails keeps its reason, which a later failure does not replace.
bool SaveFile::commit()
{
    if (!hasNewFile())
        return false;
    QIODevice::close();
    const bool written = putBytesOnDisk();
    const bool closed = closeNewFile(written);
    return written && closed && takeTargetsName();
}

QString SaveFile::failureText(Failure failure, const QString &folder, int error)
{
    switch (failure) {
    case Failure::NoName:
        return tr("没有文件名");
    case Failure::FolderInTheWay:
        return tr("已有同名的文件夹");
    case Failure::NoFolder:
        return tr("文件夹不存在");
    case Failure::ReadOnly:
        return tr("文件是只读的");
    case Failure::CreationRefused:
        return tr("没有在文件夹“%1”中创建文件的权限").arg(QDir::toNativeSeparators(folder));
    case Failure::DiskFull:
        return tr("磁盘空间不足");
    case Failure::WriteFailed:
        break;
    }
    return tr("写入失败（%1）").arg(qt_error_string(error));
}
