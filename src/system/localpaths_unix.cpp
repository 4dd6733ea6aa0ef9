#include "system/localpaths.h"

#include "system/filenamebytes.h"

#include <QDir>
#include <QUrl>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <unistd.h>

const Qt::CaseSensitivity localPathCase = Qt::CaseSensitive;
// PATH_MAX holds the NUL that ends a path.
const qsizetype longestPathBytes = PATH_MAX - 1;

namespace {

// Most paths are clean already (no empty, "." or ".." part, no separator at the end); cleaning
// is the costly part of making them absolute.
bool isClean(QStringView path)
{
    qsizetype partStart = 0;
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path.at(i) != QLatin1Char('/'))
            continue;
        const QStringView part = path.sliced(partStart, i - partStart);
        const bool emptyPart = part.isEmpty() && i > 0; // "//", or a separator at the end
        if (emptyPart || part == QLatin1String(".") || part == QLatin1String(".."))
            return path.size() == 1; // "/" alone is clean
        partStart = i + 1;
    }
    return true;
}

// A relative path that climbs out of the clean folder by "../" parts and then names clean ones,
// the usual shape of the links a page keeps to files beside its folder, joined without the general
// cleaning; nothing for any other, and for a climb up to the root, which the general cleaning keeps.
std::optional<QString> joinedClimbing(QStringView path, const QString &folder)
{
    qsizetype folderEnd = folder.size();
    while (path.startsWith(QLatin1String("../"))) {
        folderEnd = QStringView(folder).first(folderEnd).lastIndexOf(QLatin1Char('/'));
        if (folderEnd <= 0)
            return std::nullopt;
        path = path.sliced(3);
    }
    if (folderEnd == folder.size() || path.isEmpty() || path.startsWith(QLatin1Char('/')) || !isClean(path)
        || !isClean(folder))
        return std::nullopt;
    QString joined;
    joined.reserve(folderEnd + 1 + path.size());
    return joined.append(QStringView(folder).first(folderEnd)).append(QLatin1Char('/')).append(path);
}

} // namespace

QString processCurrentDirectory()
{
    QByteArray buffer(4096, Qt::Uninitialized);
    while (!::getcwd(buffer.data(), size_t(buffer.size()))) {
        if (errno != ERANGE)
            return QDir::currentPath();
        buffer.resize(buffer.size() * 2);
    }
    return decodeFileName(buffer.constData());
}

bool setProcessCurrentDirectory(const QString &path)
{
    return ::chdir(encodeFileName(path).constData()) == 0;
}

bool isAbsoluteLocalPath(QStringView path)
{
    return path.startsWith(QLatin1Char('/'));
}

QString absoluteCleanPath(const QString &path, const QString &folder)
{
    const bool absolutePath = isAbsoluteLocalPath(path);
    if (std::optional<QString> joined = absolutePath ? std::nullopt : joinedClimbing(path, folder))
        return *std::move(joined);
    const QString absolute = absolutePath ? path : folder + QLatin1Char('/') + path;
    if (isClean(absolute))
        return absolute;
    // Qt keeps a leading "//" as a network path's start; here it is the root like any other.
    QString cleaned = QDir::cleanPath(absolute);
    while (cleaned.startsWith(QLatin1String("//")))
        cleaned.remove(0, 1);
    return cleaned;
}

namespace {

QString parentFolder(const QString &absolute)
{
    const qsizetype slash = absolute.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : absolute.first(slash);
}

// The path of an existing file or folder with every symbolic link on the way resolved.
std::optional<QString> resolvedPath(const QString &path)
{
    char *resolved = ::realpath(encodeFileName(path).constData(), nullptr);
    if (!resolved)
        return std::nullopt;
    const QString real = decodeFileName(resolved);
    std::free(resolved);
    return real;
}

} // namespace

PageFolder pageFolderOf(const QString &fileName)
{
    const QString absolute = absoluteCleanPath(fileName, processCurrentDirectory());
    const QString named = parentFolder(absolute);
    const std::optional<QString> namedResolved = resolvedPath(named);
    const std::optional<QString> file = resolvedPath(absolute);
    const QString real = file ? parentFolder(*file) : namedResolved.value_or(named);
    return {real, real != named && namedResolved == real ? named : QString()};
}

QString localPathKey(const QString &path)
{
    return path;
}

bool isSharePath(QStringView)
{
    return false;
}

QString localPathOfFileUrl(const QUrl &url)
{
    // The encoded path carries a name's bytes; the decoded one would turn those that are not UTF-8
    // into replacement characters.
    return decodeFileName(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}
