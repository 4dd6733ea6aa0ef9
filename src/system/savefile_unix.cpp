#include "system/savefile.h"

#include "system/filenamebytes.h"
#include "system/localpaths.h"
#include "system/regularfile_unix.h"

#include <QDir>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder part of an absolute path: "/" for a name directly under it.
QByteArray folderOf(const QByteArray &path)
{
    return path.first(std::max<qsizetype>(path.lastIndexOf('/'), 1));
}

bool statOf(const QByteArray &path, struct stat *info)
{
    return ::stat(path.constData(), info) == 0;
}

bool isDirectory(const QByteArray &path)
{
    struct stat info;
    return statOf(path, &info) && S_ISDIR(info.st_mode);
}

bool mayEnter(const QByteArray &folder)
{
    return ::access(folder.constData(), X_OK) == 0;
}

// The nearest folder on the way up from path that can be looked at.
QByteArray nearestExisting(QByteArray path)
{
    struct stat info;
    while (path.size() > 1 && !statOf(path, &info))
        path = folderOf(path);
    return path;
}

QString shown(const QByteArray &path)
{
    return QDir::toNativeSeparators(decodeFileName(path));
}

QByteArray absoluteBytes(const QString &fileName)
{
    QByteArray path = encodeFileName(fileName);
    if (path.startsWith('/'))
        return path;
    char folder[PATH_MAX];
    return ::getcwd(folder, sizeof folder) ? QByteArray(folder) + '/' + path : path;
}

} // namespace

class SaveFile::Private
{
public:
    // The file that a link names is replaced, not the link.
    void resolveTarget()
    {
        char resolved[PATH_MAX];
        if (::realpath(target.constData(), resolved))
            target = resolved;
    }

    // Creates a new file beside the target without a name: a program killed while writing it
    // leaves nothing behind. Not every file system offers this, and naming the file later goes
    // through /proc.
    int createUnnamed()
    {
#ifdef O_TMPFILE
        if (::access("/proc/self/fd", F_OK) == 0)
            return ::open(folderOf(target).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        errno = EOPNOTSUPP;
        return -1;
#else
        errno = EOPNOTSUPP;
        return -1;
#endif
    }

    // Creates a new file beside the target under a name of its own, or with create(name) gives
    // one to the file already made; false when no name could be had.
    template<typename Create>
    bool createNamed(Create create)
    {
        const QByteArray stem = folderOf(target) + "/.listweave-";
        for (int attempt = 0; attempt < 100; ++attempt) {
            temporary = stem + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
            if (create(temporary.constData()))
                return true;
            if (errno != EEXIST)
                break;
        }
        temporary.clear();
        return false;
    }

    bool createTemporary()
    {
        return createNamed([this](const char *name) {
            fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            return fd >= 0;
        });
    }

    // Names the unnamed file beside the target, so that it can take the target's name.
    bool nameUnnamed()
    {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        return createNamed([&self](const char *name) {
            return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0;
        });
    }

    void discardTemporary()
    {
        if (!temporary.isEmpty())
            ::unlink(temporary.constData());
        temporary.clear();
    }

    bool fail()
    {
        error = errno;
        return false;
    }

    // Sets the disk writing what has been written, a few megabytes at a time, while the rest of the
    // page is made: the system holds back a writer of many unwritten megabytes, and the page is safe
    // on disk only once commit has waited for all of them.
    void startWritingBack(qint64 size)
    {
        constexpr qint64 step = 8 * 1024 * 1024;
        written += size;
        if (written - handedToDisk < step)
            return;
#ifdef Q_OS_LINUX
        ::sync_file_range(fd, handedToDisk, written - handedToDisk, SYNC_FILE_RANGE_WRITE);
#endif
        handedToDisk = written;
    }

    // Rewrites the target in place with the page held in memory: the whole new size is reserved
    // before a byte of the old page is overwritten, and should a write fail all the same, the old
    // bytes go back. False when the page could not be written; oldPage then says what became of it.
    bool rewriteInPlace()
    {
        struct stat before;
        if (::fstat(fd, &before) != 0)
            return fail();
        QByteArray old;
        if (readable && !readAt(&old, before.st_size))
            return fail();
        if (const int reserved = reserve(pending.size()); reserved != 0) {
            errno = reserved;
            fail();
            // A reservation that gave up half way may have left the file longer.
            oldPage = ::ftruncate(fd, before.st_size) == 0 ? OldPage::Whole : OldPage::Damaged;
            return false;
        }
        qint64 reached = 0; // the old bytes before this are overwritten
        if (writeAt(pending, &reached) && ::ftruncate(fd, pending.size()) == 0 && ::fsync(fd) == 0)
            return true;
        fail();
        qint64 putBackTo = 0;
        const bool putBack = (reached == 0 || (readable && writeAt(old.first(std::min<qint64>(reached, old.size())), &putBackTo)))
                             && ::ftruncate(fd, before.st_size) == 0 && ::fsync(fd) == 0;
        oldPage = putBack ? OldPage::Whole : OldPage::Damaged;
        return false;
    }

    // Reserves the disk space for a file of size bytes; 0, or why it could not be had. A file
    // system that cannot reserve space is written without.
    int reserve(qint64 size) const
    {
        const int reserved = size > 0 ? ::posix_fallocate(fd, 0, size) : 0;
        return reserved == EOPNOTSUPP || reserved == EINVAL ? 0 : reserved;
    }

    bool readAt(QByteArray *bytes, qint64 size) const
    {
        bytes->resize(size);
        qint64 done = 0;
        return transferAll(size, &done, [&](qint64 at) { return ::pread(fd, bytes->data() + at, size_t(size - at), at); });
    }

    // Writes bytes from the file's start; *reached is moved on to the end of what was written.
    bool writeAt(QByteArrayView bytes, qint64 *reached) const
    {
        qint64 done = 0;
        const bool all = transferAll(bytes.size(), &done, [&](qint64 at) {
            return ::pwrite(fd, bytes.data() + at, size_t(bytes.size() - at), at);
        });
        *reached = std::max(*reached, done);
        return all;
    }

    // Calls transfer(at) for the bytes from *done on until size are done; false once it fails.
    template<typename Transfer>
    static bool transferAll(qint64 size, qint64 *done, Transfer transfer)
    {
        while (*done < size) {
            const ssize_t n = transfer(*done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            *done += n;
        }
        return true;
    }

    // Why open, a write or commit failed, found out for the user.
    QString reason() const;

    QByteArray target;    // absolute, links resolved
    QByteArray temporary; // the new file's name beside the target, while it has one
    int fd = -1;
    enum class Mode { Unnamed, Named, InPlace } mode = Mode::Unnamed;
    QByteArray pending;   // in place: the page, written to the target only once it is whole
    bool readable = true; // in place: whether the old page can be read, and so be put back
    enum class OldPage { Untouched, Whole, Damaged } oldPage = OldPage::Untouched; // once written in place
    int error = 0;
    mode_t refusedType = 0; // the type of a target that is no regular file
    bool writeFailed = false;
    qint64 written = 0;      // bytes written so far
    qint64 handedToDisk = 0; // of those, the bytes the disk was set to write
};

SaveFile::SaveFile(const QString &fileName)
    : d(std::make_unique<Private>())
{
    if (!fileName.isEmpty())
        d->target = absoluteBytes(fileName);
}

SaveFile::~SaveFile()
{
    if (d->fd >= 0)
        ::close(d->fd);
    d->discardTemporary();
}

bool SaveFile::rewritesInPlace(const QString &fileName)
{
    Private file;
    file.target = absoluteBytes(fileName);
    file.resolveTarget();
    struct stat existing;
    return statOf(file.target, &existing) && S_ISREG(existing.st_mode) && ::access(file.target.constData(), W_OK) == 0
           && ::access(folderOf(file.target).constData(), W_OK | X_OK) != 0;
}

bool SaveFile::open()
{
    if (d->target.isEmpty() || d->target.contains('\0')) {
        d->error = ENOENT;
        return false;
    }
    d->resolveTarget();
    struct stat existing;
    const bool exists = statOf(d->target, &existing);
    if (exists && S_ISDIR(existing.st_mode)) {
        d->error = EISDIR;
        return false;
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        d->refusedType = existing.st_mode;
        return false;
    }
    if (exists && ::access(d->target.constData(), W_OK) != 0)
        return d->fail(); // a read-only page stays as it is
    d->fd = d->createUnnamed();
    if (d->fd < 0 && errno != EACCES && errno != EPERM && d->createTemporary())
        d->mode = Private::Mode::Named;
    if (d->fd < 0) {
        const bool folderRefuses = errno == EACCES || errno == EPERM;
        if (!exists || !folderRefuses)
            return d->fail();
        d->mode = Private::Mode::InPlace;
        d->fd = ::open(d->target.constData(), O_RDWR | O_CLOEXEC);
        if (d->fd < 0 && errno == EACCES) {
            d->readable = false; // a page that may be written but not read
            d->fd = ::open(d->target.constData(), O_WRONLY | O_CLOEXEC);
        }
        if (d->fd < 0)
            return d->fail();
    } else if (exists) {
        ::fchmod(d->fd, existing.st_mode & 07777); // the page keeps who may read it
    }
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 SaveFile::writeData(const char *data, qint64 size)
{
    if (d->mode == Private::Mode::InPlace) {
        d->pending.append(data, size);
        return size;
    }
    qint64 written = 0;
    while (written < size) {
        const ssize_t n = ::write(d->fd, data + written, size_t(size - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            d->writeFailed = !d->fail();
            return -1;
        }
        written += n;
    }
    d->startWritingBack(written);
    return written;
}

bool SaveFile::hasNewFile() const
{
    return d->fd >= 0;
}

// A page rewritten in place is written now, from the bytes held; a new file is put on disk and,
// without a name yet, linked in beside the target.
bool SaveFile::putBytesOnDisk()
{
    if (d->mode == Private::Mode::InPlace)
        return d->rewriteInPlace();
    return !d->writeFailed && (::fsync(d->fd) == 0 || d->fail())
           && (d->mode != Private::Mode::Unnamed || d->nameUnnamed() || d->fail());
}

bool SaveFile::closeNewFile(bool recordFailure)
{
    const bool closed = ::close(d->fd) == 0 || (recordFailure && d->fail());
    d->fd = -1;
    return closed;
}

// A page rewritten in place has its name already.
bool SaveFile::takeTargetsName()
{
    if (d->mode != Private::Mode::InPlace && ::rename(d->temporary.constData(), d->target.constData()) != 0)
        return d->fail();
    d->temporary.clear();
    return true;
}

QString SaveFile::failureReason() const
{
    if (d->oldPage == Private::OldPage::Whole)
        return SaveFile::tr("%1；原文件完好无损").arg(d->reason());
    if (d->oldPage == Private::OldPage::Damaged)
        return SaveFile::tr("%1；原文件已被部分覆盖，无法复原").arg(d->reason());
    return d->reason();
}

QString SaveFile::Private::reason() const
{
    if (target.isEmpty())
        return failureText(Failure::NoName);
    if (refusedType != 0)
        return notRegularFileReason(fileTypeOf(refusedType));
    if (error == EISDIR || isDirectory(target))
        return failureText(Failure::FolderInTheWay);
    const QByteArray folder = folderOf(target);
    if (!isDirectory(folder)) {
        const QByteArray reachable = nearestExisting(folder);
        if (isDirectory(reachable) && !mayEnter(reachable))
            return SaveFile::tr("没有进入文件夹“%1”的权限").arg(shown(reachable));
        return failureText(Failure::NoFolder);
    }
    if (!mayEnter(folder))
        return SaveFile::tr("没有进入文件夹“%1”的权限").arg(shown(folder));
    struct stat existing;
    const bool exists = statOf(target, &existing);
    if (exists && ::access(target.constData(), W_OK) != 0)
        return failureText(Failure::ReadOnly);
    if (!exists && ::access(folder.constData(), W_OK) != 0)
        return failureText(Failure::CreationRefused, decodeFileName(folder));
    if (error == ENOSPC || error == EDQUOT)
        return failureText(Failure::DiskFull);
    return failureText(Failure::WriteFailed, QString(), error);
}

