#include "system/savefile.h"

#include "system/localpaths.h"
#include "system/regularfile.h"
#include "system/widepath.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <windows.h>

#include <optional>

// The new page is written beside the old one under a name of its own and then takes the old
// one's place in one step of the file system, through the wide calls, so that every name works.
class SaveFile::Private
{
public:
    bool createTemporary()
    {
        const QString stem = QFileInfo(target).absolutePath() + QStringLiteral("/.listweave-");
        for (int attempt = 0; attempt < 100; ++attempt) {
            temporary = stem + QString::number(QRandomGenerator::global()->generate64(), 36) + QStringLiteral(".tmp");
            handle = CreateFileW(widePath(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
            if (handle != INVALID_HANDLE_VALUE)
                return true;
            if (GetLastError() != ERROR_FILE_EXISTS)
                break;
        }
        temporary.clear();
        return false;
    }

    // Gives the written file the target's name in one step, on disk before it returns: a move
    // where no page is there yet, ReplaceFile over a page (which works while a reader that allows
    // it holds the page open). A page held by a program that does not allow it stays as it was;
    // that is asked first, since a failing ReplaceFile may leave a file of its own behind.
    bool takeTargetsPlace()
    {
        const std::wstring from = widePath(temporary);
        const std::wstring to = widePath(target);
        const HANDLE existing = CreateFileW(to.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                            nullptr, OPEN_EXISTING, 0, nullptr);
        if (existing == INVALID_HANDLE_VALUE) {
            if (GetLastError() != ERROR_FILE_NOT_FOUND)
                return false;
            return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        }
        CloseHandle(existing);
        if (!ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
            return false;
        // The page keeps the old one's attributes; earlier versions left new pages hidden.
        SetFileAttributesW(to.c_str(), GetFileAttributesW(to.c_str()) & ~FILE_ATTRIBUTE_HIDDEN);
        return true;
    }

    void discardTemporary()
    {
        if (!temporary.isEmpty())
            DeleteFileW(widePath(temporary).c_str());
        temporary.clear();
    }

    bool fail()
    {
        error = GetLastError();
        return false;
    }

    QString target; // absolute
    QString temporary;
    HANDLE handle = INVALID_HANDLE_VALUE;
    DWORD error = ERROR_SUCCESS;
    bool writeFailed = false;
    bool creationRefused = false; // the folder allows no new file
    std::optional<FileType> refusedType; // the type of a target that is no regular file
};

SaveFile::SaveFile(const QString &fileName)
    : d(std::make_unique<Private>())
{
    if (!fileName.isEmpty())
        d->target = QFileInfo(fileName).absoluteFilePath();
}

SaveFile::~SaveFile()
{
    if (d->handle != INVALID_HANDLE_VALUE)
        CloseHandle(d->handle);
    d->discardTemporary();
}

bool SaveFile::rewritesInPlace(const QString &)
{
    return false; // a page is always written beside the old one and put in its place
}

bool SaveFile::open()
{
    const QFileInfo target(d->target);
    if (d->target.isEmpty() || target.isDir())
        return false;
    // A device's name (NUL, COM1, \\.\…) or a pipe is never written to as a page.
    FileStatus status;
    FileError error;
    if (lookAt(d->target, &status, &error) && status.type != FileType::Regular && status.type != FileType::Folder) {
        d->refusedType = status.type;
        return false;
    }
    if (target.exists() && !target.isWritable()) {
        d->error = ERROR_ACCESS_DENIED; // a read-only page stays as it is
        return false;
    }
    if (!d->createTemporary()) {
        d->creationRefused = GetLastError() == ERROR_ACCESS_DENIED;
        return d->fail();
    }
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 SaveFile::writeData(const char *data, qint64 size)
{
    qint64 written = 0;
    while (written < size) {
        DWORD n = 0;
        const DWORD chunk = DWORD(std::min<qint64>(size - written, 1 << 30));
        if (!WriteFile(d->handle, data + written, chunk, &n, nullptr) || n == 0) {
            d->writeFailed = !d->fail();
            return -1;
        }
        written += n;
    }
    return written;
}

bool SaveFile::hasNewFile() const
{
    return d->handle != INVALID_HANDLE_VALUE;
}

bool SaveFile::putBytesOnDisk()
{
    return !d->writeFailed && (FlushFileBuffers(d->handle) || d->fail());
}

bool SaveFile::closeNewFile(bool recordFailure)
{
    const bool closed = CloseHandle(d->handle) || (recordFailure && d->fail());
    d->handle = INVALID_HANDLE_VALUE;
    return closed;
}

bool SaveFile::takeTargetsName()
{
    if (!d->takeTargetsPlace())
        return d->fail();
    d->temporary.clear();
    return true;
}

QString SaveFile::failureReason() const
{
    if (d->target.isEmpty())
        return failureText(Failure::NoName);
    if (d->refusedType)
        return notRegularFileReason(*d->refusedType);
    const QFileInfo target(d->target);
    if (target.isDir())
        return failureText(Failure::FolderInTheWay);
    if (!QFileInfo(target.absolutePath()).isDir())
        return failureText(Failure::NoFolder);
    if (target.exists() && !target.isWritable())
        return failureText(Failure::ReadOnly);
    switch (d->error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return SaveFile::tr("文件正被其他程序使用");
    case ERROR_ACCESS_DENIED:
        // Refused while the new file was made, the folder is read-only; refused while it took the
        // page's place, a program holds the page.
        return d->creationRefused
                   ? failureText(Failure::CreationRefused, target.absolutePath())
                   : SaveFile::tr("文件正被其他程序使用");
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return failureText(Failure::DiskFull);
    default:
        return failureText(Failure::WriteFailed, QString(), int(d->error));
    }
}
