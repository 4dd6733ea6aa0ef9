#include "system/regularfile_unix.h"

#include "system/filenamebytes.h"

#include <QVarLengthArray>

#include <cerrno>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

Opened closed(int *descriptor, Opened outcome)
{
    const int error = errno;
    ::close(*descriptor);
    *descriptor = -1;
    errno = error;
    return outcome;
}

FileStatus statusOf(const struct stat &status)
{
    const bool regular = S_ISREG(status.st_mode);
    return FileStatus{fileTypeOf(status.st_mode), regular ? qint64(status.st_size) : 0, qint64(status.st_mtim.tv_sec)};
}

} // namespace

bool FileError::isMissing() const
{
    return code == ENOENT || code == ENOTDIR || code == ELOOP || code == ENAMETOOLONG;
}

QString FileError::text() const
{
    return qt_error_string(code);
}

FileType fileTypeOf(mode_t mode)
{
    if (S_ISREG(mode))
        return FileType::Regular;
    if (S_ISDIR(mode))
        return FileType::Folder;
    if (S_ISFIFO(mode))
        return FileType::NamedPipe;
    if (S_ISCHR(mode))
        return FileType::CharacterDevice;
    if (S_ISBLK(mode))
        return FileType::BlockDevice;
    if (S_ISSOCK(mode))
        return FileType::Socket;
    return FileType::Other;
}

// Names are reached by their bytes, so that names which are not UTF-8 are found.
bool lookAt(const QString &path, FileStatus *status, FileError *error)
{
    struct stat found;
    if (::stat(encodeFileName(path).constData(), &found) != 0) {
        error->code = errno;
        return false;
    }
    *status = statusOf(found);
    return true;
}

bool mayListFolder(const QString &path)
{
    return ::access(encodeFileName(path).constData(), R_OK | X_OK) == 0;
}

namespace {

// Whether name, in the folder of descriptor folder, may be read, with the rights that opening is
// checked with: the effective user's.
bool mayReadAt(int folder, const char *name, FileError *error)
{
    if (::faccessat(folder, name, R_OK, AT_EACCESS) == 0)
        return true;
    error->code = errno;
    return false;
}

} // namespace

bool mayReadFile(const QString &path, FileError *error)
{
    return mayReadAt(AT_FDCWD, encodeFileName(path).constData(), error);
}

namespace {

// Whether the file system that holds the folder of descriptor folder lets a file's owner read it
// by the owner's permission bits alone. The local ones named here check permissions as the kernel
// does by default, where an access control list keeps the owner's rights in those very bits; a
// network or FUSE file system decides for itself, and may refuse what the bits allow.
bool ownerBitsDecide(int folder)
{
    struct statfs system;
    if (::fstatfs(folder, &system) != 0)
        return false;
    switch (system.f_type) {
    case EXT4_SUPER_MAGIC: // ext2 and ext3 as well
    case BTRFS_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
        return true;
    default:
        return false;
    }
}

} // namespace

class FolderFiles::Private
{
public:
    explicit Private(const QString &path)
        : folder(path)
        , descriptor(path.isEmpty() ? -1 : ::open(encodeFileName(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC))
        , user(::geteuid())
    {
        struct stat self;
        ownerBitsDecide = descriptor >= 0 && ::ownerBitsDecide(descriptor) && ::fstat(descriptor, &self) == 0;
        device = ownerBitsDecide ? self.st_dev : 0;
    }
    ~Private()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    Q_DISABLE_COPY(Private)

    const QString folder;
    const int descriptor;
    const uid_t user;             // the effective user, whose files' owner bits decide
    bool ownerBitsDecide = false; // whether the folder's file system keeps to them
    dev_t device = 0;             // that file system
};

FolderFiles::FolderFiles(const QString &folder)
    : d(std::make_unique<const Private>(folder))
{
}

FolderFiles::~FolderFiles() = default;

namespace {

// A name's bytes, ended by a zero: on the stack, as every name of a folder is looked at in turn.
class NameBytes
{
public:
    explicit NameBytes(QStringView name)
        : m_bytes(3 * name.size() + 1)
    {
        *encodeFileNameTo(name, m_bytes.data()) = '\0';
    }
    const char *constData() const { return m_bytes.constData(); }

private:
    QVarLengthArray<char, 1024> m_bytes;
};

// The name of path inside folder; empty when path is not directly inside it.
QStringView nameInside(const QString &path, const QString &folder)
{
    const qsizetype start = folder.size() + (folder.endsWith(QLatin1Char('/')) ? 0 : 1);
    if (path.size() <= start || !path.startsWith(folder) || path.at(start - 1) != QLatin1Char('/'))
        return {};
    const QStringView name = QStringView(path).sliced(start);
    return name.contains(QLatin1Char('/')) ? QStringView() : name;
}

} // namespace

bool FolderFiles::lookAt(const QString &path, FileStatus *status, FileError *error) const
{
    const QStringView name = nameInside(path, d->folder);
    if (d->descriptor < 0 || name.isEmpty())
        return ::lookAt(path, status, error);
    struct stat found;
    if (::fstatat(d->descriptor, NameBytes(name).constData(), &found, 0) != 0) {
        error->code = errno;
        return false;
    }
    *status = statusOf(found);
    // A link may lead, and a mount point does lead, to another file system, where the folder's
    // does not decide.
    status->readableAsSeen = found.st_dev == d->device && found.st_uid == d->user && (found.st_mode & S_IRUSR);
    return true;
}

bool FolderFiles::mayReadFile(const QString &path, const FileStatus &seen, FileError *error) const
{
    const QStringView name = nameInside(path, d->folder);
    if (d->descriptor < 0 || name.isEmpty())
        return ::mayReadFile(path, error);
    // Asking the system costs as much again as looking at the file did.
    if (d->ownerBitsDecide && seen.readableAsSeen)
        return true;
    return mayReadAt(d->descriptor, NameBytes(name).constData(), error);
}

Opened openRegularFile(const QString &path, QFile *file, FileStatus *status, FileError *error, Links links)
{
    int descriptor = -1;
    struct stat found;
    const Opened outcome = openRegularFile(AT_FDCWD, encodeFileName(path).constData(),
                                           links == Links::Refuse ? O_NOFOLLOW : 0, &descriptor, &found);
    if (outcome == Opened::Nothing) {
        error->code = errno;
        return outcome;
    }
    *status = statusOf(found);
    if (outcome == Opened::RegularFile && !file->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        error->code = EBADF;
        return closed(&descriptor, Opened::Nothing);
    }
    return outcome;
}

Opened openRegularFile(int folder, const char *name, int flags, int *descriptor, struct stat *status)
{
    *descriptor = ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags);
    if (*descriptor < 0)
        return Opened::Nothing;
    if (::fstat(*descriptor, status) != 0)
        return closed(descriptor, Opened::Nothing);
    if (!S_ISREG(status->st_mode))
        return closed(descriptor, Opened::SomethingElse);
    // A regular file is read as usual, waiting for its disk when it must.
    const int statusFlags = ::fcntl(*descriptor, F_GETFL);
    if (statusFlags < 0 || ::fcntl(*descriptor, F_SETFL, statusFlags & ~O_NONBLOCK) != 0)
        return closed(descriptor, Opened::Nothing);
    return Opened::RegularFile;
}
