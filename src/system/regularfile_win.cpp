#include "system/regularfile.h"

#include "system/widepath.h"

#include <QDir>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <optional>
#include <string>

namespace {

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// What a name stands for when it names no file on a disk but a device, which is never opened: the
// names Windows keeps for devices in every folder (CON, NUL, COM1, LPT1 and, on older systems,
// the same with an extension), which it turns into \\.\NAME, and the device space \\.\ itself but
// for the paths of drives in it.
std::optional<FileType> deviceTypeOf(const std::wstring &path)
{
    const std::wstring full = systemFullPath(path);
    const QString resolved = QString::fromStdWString(full.empty() ? path : full);
    const bool deviceSpace = resolved.startsWith(QLatin1String("\\\\.\\"));
    if (!deviceSpace && !resolved.startsWith(QLatin1String("\\\\?\\")))
        return std::nullopt;
    const QStringView rest = QStringView(resolved).sliced(4);
    const bool onDrive = rest.size() > 3 && rest.at(0).isLetter() && rest.at(1) == QLatin1Char(':')
                         && rest.at(2) == QLatin1Char('\\');
    if (onDrive || (!deviceSpace && rest.startsWith(QLatin1String("UNC\\"), Qt::CaseInsensitive)))
        return std::nullopt;
    if (rest.startsWith(QLatin1String("pipe\\"), Qt::CaseInsensitive))
        return FileType::NamedPipe;
    // A device's name in a folder ("C:\\data\\nul") that the system took for the device.
    if (deviceSpace && !QString::fromStdWString(path).startsWith(QLatin1String("\\\\")))
        return FileType::CharacterDevice;
    return deviceSpace ? FileType::Other : std::optional<FileType>();
}

qint64 ticksOf(const FILETIME &time)
{
    return qint64((quint64(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

// ticks: tenths of microseconds since 1601, as Windows counts file times.
qint64 secondsSinceEpoch(qint64 ticks)
{
    return (ticks - 116444736000000000LL) / 10000000LL;
}

// Whether path resolves to a name on a drive (C:\…, \\?\C:\…): not a share, nor the device space.
bool liesOnDrive(const std::wstring &path)
{
    std::wstring full = systemFullPath(path);
    if (full.starts_with(L"\\\\?\\"))
        full.erase(0, 4);
    return full.size() >= 3 && iswalpha(full[0]) && full[1] == L':' && full[2] == L'\\';
}

// What the opened handle is. A reparse point counts as something else when links are refused.
bool statusOfHandle(HANDLE handle, FileStatus *status, Links links)
{
    *status = FileStatus();
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
        break;
    case FILE_TYPE_CHAR:
        status->type = FileType::CharacterDevice;
        return true;
    case FILE_TYPE_PIPE:
        status->type = FileType::NamedPipe;
        return true;
    default:
        return GetLastError() == NO_ERROR;
    }
    // The file's own information only: GetFileInformationByHandle also asks for the volume's
    // serial number, which Wine fetches from its mount manager in another process, for each file.
    FILE_BASIC_INFO basic;
    FILE_STANDARD_INFO standard;
    if (!GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic)
        || !GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard))
        return false;
    status->modified = secondsSinceEpoch(basic.LastWriteTime.QuadPart);
    if (links == Links::Refuse && (basic.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return true; // Other
    if (standard.Directory) {
        status->type = FileType::Folder;
        return true;
    }
    status->type = FileType::Regular;
    status->size = standard.EndOfFile.QuadPart;
    return true;
}

// Attributes of a file whose content a reader may not get as it is: encrypted for its owner alone,
// or kept offline, to be fetched when it is read.
constexpr DWORD contentKeptAway = FILE_ATTRIBUTE_ENCRYPTED | FILE_ATTRIBUTE_OFFLINE;

// Opens path with access (folders too), links followed unless refused.
HANDLE openHandle(const std::wstring &path, DWORD access, Links links)
{
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (links == Links::Refuse ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    return CreateFileW(path.c_str(), access, shareAll, nullptr, OPEN_EXISTING, flags, nullptr);
}

} // namespace

bool FileError::isMissing() const
{
    switch (DWORD(code)) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_CANT_RESOLVE_FILENAME:
        return true;
    default:
        return false;
    }
}

QString FileError::text() const
{
    return qt_error_string(code);
}

bool lookAt(const QString &path, FileStatus *status, FileError *error)
{
    const std::wstring name = widePath(path);
    if (const std::optional<FileType> device = deviceTypeOf(name)) {
        *status = FileStatus{*device, 0, 0};
        return true;
    }
    // A name on a drive is looked at by its attributes, without opening it: Wine answers that
    // without a call to its server, which a handle costs three of. A reparse point is looked at
    // through what it leads to, and whatever is not seen so is left to the handle to tell why.
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (liesOnDrive(name) && GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &data)
        && !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        const bool folder = data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        *status = FileStatus();
        status->type = folder ? FileType::Folder : FileType::Regular;
        status->modified = secondsSinceEpoch(ticksOf(data.ftLastWriteTime));
        status->size = folder ? 0 : qint64((quint64(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
        status->readableAsSeen = !(data.dwFileAttributes & contentKeptAway);
        return true;
    }
    // Attributes only: a file that may not be read is looked at all the same.
    const HANDLE handle = openHandle(name, FILE_READ_ATTRIBUTES, Links::Follow);
    if (handle == INVALID_HANDLE_VALUE) {
        error->code = int(GetLastError());
        return false;
    }
    const bool seen = statusOfHandle(handle, status, Links::Follow);
    error->code = int(GetLastError());
    CloseHandle(handle);
    return seen;
}

bool mayListFolder(const QString &path)
{
    QString pattern = QDir::toNativeSeparators(path);
    if (!pattern.endsWith(QLatin1Char('\\')))
        pattern += QLatin1Char('\\');
    pattern += QLatin1Char('*');
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW(widePath(pattern).c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND; // a drive with nothing on it
    FindClose(search);
    return true;
}

// Windows decides by opening: another program may hold the file open for itself alone.
bool mayReadFile(const QString &path, FileError *error)
{
    const HANDLE handle = openHandle(widePath(path), GENERIC_READ, Links::Follow);
    if (handle == INVALID_HANDLE_VALUE) {
        error->code = int(GetLastError());
        return false;
    }
    CloseHandle(handle);
    return true;
}

// On Windows a file is looked at by its whole path: no call looks at a name inside a folder handle.
class FolderFiles::Private
{
};

FolderFiles::FolderFiles(const QString &)
{
}

FolderFiles::~FolderFiles() = default;

bool FolderFiles::lookAt(const QString &path, FileStatus *status, FileError *error) const
{
    return ::lookAt(path, status, error);
}

// A file seen on a drive is taken as readable without opening it, as Explorer lists it: its folders
// could be entered to see it, and its own permissions seldom differ from theirs. Opening each file
// costs a call to the system's file server; under Wine that took most of a modern page's time. A
// file another program holds for itself alone may be read again once that program lets it go.
bool FolderFiles::mayReadFile(const QString &path, const FileStatus &seen, FileError *error) const
{
    return seen.readableAsSeen || ::mayReadFile(path, error);
}

Opened openRegularFile(const QString &path, QFile *file, FileStatus *status, FileError *error, Links links)
{
    const std::wstring name = widePath(path);
    if (const std::optional<FileType> device = deviceTypeOf(name)) {
        *status = FileStatus{*device, 0, 0};
        return Opened::SomethingElse;
    }
    const HANDLE handle = openHandle(name, GENERIC_READ, links);
    if (handle == INVALID_HANDLE_VALUE) {
        error->code = int(GetLastError());
        return Opened::Nothing;
    }
    if (!statusOfHandle(handle, status, links)) {
        error->code = int(GetLastError());
        CloseHandle(handle);
        return Opened::Nothing;
    }
    if (status->type != FileType::Regular) {
        CloseHandle(handle);
        return Opened::SomethingElse;
    }
    // The C runtime's descriptor of the handle, which QFile reads and closes.
    const int descriptor = _open_osfhandle(intptr_t(handle), _O_RDONLY);
    if (descriptor < 0) {
        error->code = ERROR_TOO_MANY_OPEN_FILES;
        CloseHandle(handle);
        return Opened::Nothing;
    }
    if (!file->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        error->code = ERROR_INVALID_HANDLE;
        _close(descriptor);
        return Opened::Nothing;
    }
    return Opened::RegularFile;
}
