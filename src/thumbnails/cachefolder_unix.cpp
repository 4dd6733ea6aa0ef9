/*
 * Keeps the thumbnail cache's folders open by descriptor and reaches their entries through the *at
 * calls, so only openRoot resolves a whole path. Held owns and closes each descriptor, folder
 * opens subfolders from it, and writes go to a fresh owner-only file that renameat moves over the
 * name.
 */
#include "cachefolder.h"

#include "system/regularfile_unix.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

constexpr mode_t ownerOnlyFolder = 0700;
constexpr mode_t ownerOnlyFile = 0600;
// O_NOFOLLOW makes open fail when the last component is a symbolic link, and O_DIRECTORY when it
// is not a folder, so Held::of then gets -1.
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Makes every missing folder of path, each the owner's only; folders that exist stay as they are.
bool makeOwnerOnlyPath(const QString &path)
{
    if (QFileInfo(path).isDir())
        return true;
    const QString parent = QFileInfo(path).absolutePath();
    // Recurses up to a folder that exists, then makes each level on the way back; the root is its
    // own parent, so parent != path ends the recursion there. EEXIST covers a folder made by
    // someone else meanwhile.
    return parent != path && makeOwnerOnlyPath(parent)
           && (::mkdir(QFile::encodeName(path).constData(), ownerOnlyFolder) == 0 || errno == EEXIST);
}

bool writeAll(int descriptor, const QByteArray &bytes)
{
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t now = ::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
        // A write interrupted by a signal returns -1 with EINTR and is tried again; qMax keeps
        // that -1 from being added.
        if (now < 0 && errno != EINTR)
            return false;
        written += qMax<ssize_t>(now, 0);
    }
    return true;
}

} // namespace

QString thumbnailCachePath()
{
    const QString cacheHome = qEnvironmentVariable("XDG_CACHE_HOME");
    const QString base = QDir::isAbsolutePath(cacheHome) ? cacheHome : QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/thumbnails");
}

class CacheFolder::Held
{
public:
    // The folder descriptor folder, held; none when it is no descriptor.
    static std::unique_ptr<Held> of(int folder)
    {
        return folder >= 0 ? std::make_unique<Held>(folder) : nullptr;
    }

    explicit Held(int folder)
        : descriptor(folder)
    {
    }
    ~Held() { ::close(descriptor); }
    Q_DISABLE_COPY(Held)

    const int descriptor;
};

CacheFolder CacheFolder::openRoot(const QString &path, bool create)
{
    if (create && !makeOwnerOnlyPath(QFileInfo(path).absolutePath()))
        return CacheFolder(nullptr);
    const QByteArray name = QFile::encodeName(path);
    // mkdir does not follow a link in the last place, and EEXIST leaves an existing entry for open
    // to judge.
    if (create && ::mkdir(name.constData(), ownerOnlyFolder) != 0 && errno != EEXIST)
        return CacheFolder(nullptr);
    return CacheFolder(Held::of(::open(name.constData(), folderFlags)));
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
    // EEXIST also covers a file or link of that name; openat with O_DIRECTORY and O_NOFOLLOW
    // refuses those.
    if (!isOpen() || (create && ::mkdirat(m_held->descriptor, name.constData(), ownerOnlyFolder) != 0 && errno != EEXIST))
        return CacheFolder(nullptr);
    return CacheFolder(Held::of(::openat(m_held->descriptor, name.constData(), folderFlags)));
}

std::optional<QByteArray> CacheFolder::read(const QByteArray &name, qint64 limit) const
{
    int descriptor = -1;
    struct stat status;
    if (!isOpen() || openRegularFile(m_held->descriptor, name.constData(), O_NOFOLLOW, &descriptor, &status) != Opened::RegularFile)
        return std::nullopt;
    QFile file;
    file.open(descriptor, QIODevice::ReadOnly, QFile::AutoCloseHandle);
    return readWhole(&file, status.st_size, limit);
}

bool CacheFolder::write(const QByteArray &name, const QByteArray &bytes) const
{
    if (!isOpen())
        return false;
    QByteArray temporary;
    int descriptor = -1;
    for (int attempt = 0; attempt < 8 && descriptor < 0; ++attempt) {
        temporary = temporaryName();
        descriptor = ::openat(m_held->descriptor, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              ownerOnlyFile);
        // O_EXCL makes a name taken by any entry fail with EEXIST, and only then is another name
        // tried, eight times at most.
        if (descriptor < 0 && errno != EEXIST)
            return false;
    }
    if (descriptor < 0)
        return false;
    const bool written = writeAll(descriptor, bytes);
    // A failed close counts as a failed write; the temporary is removed whenever the rename is not
    // reached or fails.
    if (::close(descriptor) == 0 && written
        && ::renameat(m_held->descriptor, temporary.constData(), m_held->descriptor, name.constData()) == 0)
        return true;
    ::unlinkat(m_held->descriptor, temporary.constData(), 0);
    return false;
}

QSet<QByteArray> CacheFolder::names() const
{
    QSet<QByteArray> names;
    // A descriptor of its own: the listing reads through it and closes it, and this one stays.
    const int listed = isOpen() ? ::openat(m_held->descriptor, ".", folderFlags) : -1;
    DIR *const folder = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!folder) {
        // fdopendir failed and did not take the descriptor, so it is closed here.
        if (listed >= 0)
            ::close(listed);
        return names;
    }
    while (const dirent *entry = ::readdir(folder))
        names.insert(QByteArray(entry->d_name));
    ::closedir(folder);
    return names;
}
