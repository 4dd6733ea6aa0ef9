#include "cachefolder.h"

#include "system/regularfile.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <string>
#include <utility>

namespace {

std::wstring wide(const QString &path)
{
    return path.toStdWString();
}

// Holds the folder at path open, itself and not what a reparse point in its place leads to, and
// shares it with readers and writers of its entries but not with anyone who would rename, remove
// or replace it. Nothing when it is not a folder.
HANDLE holdFolder(const QString &path)
{
    const HANDLE handle = CreateFileW(wide(path).c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                      nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return handle;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info) || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        CloseHandle(handle);
        return INVALID_HANDLE_VALUE;
    }
    return handle;
}

bool writeAll(HANDLE file, const QByteArray &bytes)
{
    for (qsizetype written = 0; written < bytes.size();) {
        DWORD now = 0;
        const DWORD chunk = DWORD(qMin<qsizetype>(bytes.size() - written, 1 << 30));
        if (!WriteFile(file, bytes.constData() + written, chunk, &now, nullptr) || now == 0)
            return false;
        written += now;
    }
    return true;
}

} // namespace

// The folders above the cache are made as any others; they may be links. The cache's own folder
// is then held only when it is a folder itself.
CacheFolder CacheFolder::openRoot(const QString &path, bool create)
{
    const QString native = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (create && !QDir().mkpath(native))
        return CacheFolder(INVALID_HANDLE_VALUE, QString());
    return CacheFolder(holdFolder(native), native);
}

CacheFolder::CacheFolder(void *handle, const QString &path)
    : m_handle(handle)
    , m_path(path)
{
}

CacheFolder::CacheFolder(CacheFolder &&other) noexcept
    : m_handle(std::exchange(other.m_handle, INVALID_HANDLE_VALUE))
    , m_path(std::move(other.m_path))
{
}

CacheFolder &CacheFolder::operator=(CacheFolder &&other) noexcept
{
    std::swap(m_handle, other.m_handle);
    std::swap(m_path, other.m_path);
    return *this;
}

CacheFolder::~CacheFolder()
{
    if (isOpen())
        CloseHandle(m_handle);
}

bool CacheFolder::isOpen() const
{
    return m_handle != INVALID_HANDLE_VALUE;
}

CacheFolder CacheFolder::folder(const QByteArray &name, bool create) const
{
    if (!isOpen())
        return CacheFolder(INVALID_HANDLE_VALUE, QString());
    const QString path = m_path + QLatin1Char('\\') + QString::fromUtf8(name);
    if (create && !CreateDirectoryW(wide(path).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return CacheFolder(INVALID_HANDLE_VALUE, QString());
    return CacheFolder(holdFolder(path), path);
}

std::optional<QByteArray> CacheFolder::read(const QByteArray &name, qint64 limit) const
{
    QFile file;
    FileStatus status;
    FileError error;
    if (!isOpen()
        || openRegularFile(m_path + QLatin1Char('\\') + QString::fromUtf8(name), &file, &status, &error, Links::Refuse)
               != Opened::RegularFile)
        return std::nullopt;
    return readWhole(&file, status.size, limit);
}

// Written under a name of its own beside the file, then moved over it: a reparse point of that
// name is replaced, not followed.
bool CacheFolder::write(const QByteArray &name, const QByteArray &bytes) const
{
    if (!isOpen())
        return false;
    QString temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 8 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = m_path + QLatin1Char('\\') + QString::fromLatin1(temporaryName());
        file = CreateFileW(wide(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool written = writeAll(file, bytes);
    const std::wstring target = wide(m_path + QLatin1Char('\\') + QString::fromUtf8(name));
    if (CloseHandle(file) && written && MoveFileExW(wide(temporary).c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    DeleteFileW(wide(temporary).c_str());
    return false;
}

QSet<QByteArray> CacheFolder::names() const
{
    QSet<QByteArray> names;
    if (!isOpen())
        return names;
    WIN32_FIND_DATAW found;
    const HANDLE listing = FindFirstFileExW(wide(m_path + QStringLiteral("\\*")).c_str(), FindExInfoBasic, &found,
                                            FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (listing == INVALID_HANDLE_VALUE)
        return names;
    do
        names.insert(QString::fromWCharArray(found.cFileName).toUtf8());
    while (FindNextFileW(listing, &found));
    FindClose(listing);
    return names;
}
