#include "system/localpaths.h"

#include "system/widepath.h"

#include <QDir>
#include <QUrl>

// Windows ignores letter case.
const Qt::CaseSensitivity localPathCase = Qt::CaseInsensitive;
// An extended-length path of 32,767 UTF-16 units, each of three bytes of UTF-8 at the most.
const qsizetype longestPathBytes = 32767 * 3;

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

// "C:" at the start, as in "C:\data" and the drive-relative "C:data".
bool startsWithDrive(QStringView path)
{
    return path.size() >= 2 && path.at(0).unicode() < 128 && path.at(0).isLetter() && path.at(1) == QLatin1Char(':');
}

// The full path that the system makes of a name that depends on the process: a drive-relative
// one ("D:data") lies in the folder current on its drive, a rooted one ("\\data") on the current drive.
QString fullPathOf(const QString &path)
{
    const std::wstring full = systemFullPath(QDir::toNativeSeparators(path).toStdWString());
    return full.empty() ? path : QString::fromStdWString(full);
}

// The drive that a path names: "C:" for "C:…", nothing for the rest.
QStringView driveOf(QStringView path)
{
    return startsWithDrive(path) ? path.first(2) : QStringView();
}

} // namespace

QString processCurrentDirectory()
{
    return QDir::toNativeSeparators(QDir::currentPath());
}

bool setProcessCurrentDirectory(const QString &path)
{
    return QDir::setCurrent(path);
}

// A drive and its root ("C:\"), or a share ("\\server\share"); "C:data" and "\data" are not.
bool isAbsoluteLocalPath(QStringView path)
{
    if (startsWithDrive(path))
        return path.size() >= 3 && isSeparator(path.at(2));
    return isSharePath(path);
}

bool isSharePath(QStringView path)
{
    return path.size() >= 2 && isSeparator(path.at(0)) && isSeparator(path.at(1));
}

// Paths are held in the system's own form, with backslashes and the drive's letter in capitals.
QString absoluteCleanPath(const QString &path, const QString &folder)
{
    QString absolute;
    if (isAbsoluteLocalPath(path)) {
        absolute = path;
    } else if (startsWithDrive(path)) {
        // On folder's drive, from folder; on another, from the folder the system keeps current there.
        absolute = driveOf(path).compare(driveOf(folder), Qt::CaseInsensitive) == 0
                       ? folder + QLatin1Char('\\') + path.sliced(2)
                       : fullPathOf(path);
    } else if (!path.isEmpty() && isSeparator(path.at(0))) {
        absolute = startsWithDrive(folder) ? folder.first(2) + path : fullPathOf(path);
    } else {
        absolute = folder + QLatin1Char('\\') + path;
    }
    absolute = QDir::toNativeSeparators(QDir::cleanPath(absolute));
    if (startsWithDrive(absolute))
        absolute[0] = absolute.at(0).toUpper();
    return absolute;
}

PageFolder pageFolderOf(const QString &fileName)
{
    const QString absolute = absoluteCleanPath(fileName, processCurrentDirectory());
    const qsizetype backslash = absolute.lastIndexOf(QLatin1Char('\\'));
    return {absolute.first(backslash == 2 ? 3 : backslash), {}}; // a drive's root keeps its backslash
}

QString localPathKey(const QString &path)
{
    return QDir::toNativeSeparators(path).toCaseFolded();
}

QString localPathOfFileUrl(const QUrl &url)
{
    return QDir::toNativeSeparators(url.toLocalFile());
}
