#include "cachefolder.h"

#include "system/regularfile.h"
#include "system/widepath.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <windows.h>

#include <string>
#include <utility>

namespace {

// Holds the folder at path open, itself and not what a reparse point in its place leads to, and
// shares it with readers and writers of its entries but not with anyone who would rename, remove
// or replace it. Nothing when it is not a folder.
HANDLE holdFolder(const QString &path)
{
    const HANDLE handle = CreateFileW(widePath(path).c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE,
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

// Windows has no thumbnail cache that programs share: this one is the user's, in the cache folder
// that programs keep.
QString thumbnailCachePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/thumbnails");
}

// The folders above the cache are made as any others; they may be links. The cache's own folder
// is then held only when it is a folder itself.
class CacheFolder::Held
{
public:
    // The handle of the folder at folderPath, held; none when it is no handle.
    static std::unique_ptr<Held> of(HANDLE folder, const QString &folderPath)
    {
        return folder != INVALID_HANDLE_VALUE ? std::make_unique<Held>(folder, folderPath) : nullptr;
    }

    Held(HANDLE folder, const QString &folderPath)
        : handle(folder)
        , path(folderPath)
    {
    }
    ~Held() { CloseHandle(handle); }
    Q_DISABLE_COPY(Held)

    const HANDLE handle;
    const QString path; // with backslashes
};

CacheFolder CacheFolder::openRoot(const QString &path, bool create)
{
    const QString native = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (create && !QDir().mkpath(native))
        return CacheFolder(nullptr);
    return CacheFolder(Held::of(holdFolder(native), native));
}

CacheFolder::CacheFolder(std::unique_ptr<Held> held)
    : m_held(std::move(held))
{
}

CacheFolder::CacheFolder(CacheFolder &&other) noexcept = default;
CacheFolder &CacheFolder::operator=(CacheFolder &&other) noexcept = default;
CacheFolder::~CacheFolder() = default;

CacheFolder CacheFolder::folder(const QByteArray &name, bool create) const
{
    if (!isOpen())
        return CacheFolder(nullptr);
    const QString path = m_held->path + QLatin1Char('\\') + QString::fromUtf8(name);
    if (create && !CreateDirectoryW(widePath(path).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return CacheFolder(nullptr);
    return CacheFolder(Held::of(holdFolder(path), path));
}

std::optional<QByteArray> CacheFolder::read(const QByteArray &name, qint64 limit) const
{
    QFile file;
    FileStatus status;
    FileError error;
    if (!isOpen()
        || openRegularFile(m_held->path + QLatin1Char('\\') + QString::fromUtf8(name), &file, &status, &error, Links::Refuse)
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
        temporary = m_held->path + QLatin1Char('\\') + QString::fromLatin1(temporaryName());
        file = CreateFileW(widePath(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool written = writeAll(file, bytes);
    const std::wstring target = widePath(m_held->path + QLatin1Char('\\') + QString::fromUtf8(name));
    if (CloseHandle(file) && written && MoveFileExW(widePath(temporary).c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    DeleteFileW(widePath(temporary).c_str());
    return false;
}

QSet<QByteArray> CacheFolder::names() const
{
    QSet<QByteArray> names;
    if (!isOpen())
        return names;
    WIN32_FIND_DATAW found;
    const HANDLE listing = FindFirstFileExW(widePath(m_held->path + QStringLiteral("\\*")).c_str(), FindExInfoBasic, &found,
                                            FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (listing == INVALID_HANDLE_VALUE)
        return names;
    do
        names.insert(QString::fromWCharArray(found.cFileName).toUtf8());
    while (FindNextFileW(listing, &found));
    FindClose(listing);
    return names;
}
