/*
 * Helpers for local paths on a page. They map a folder's name to its real path in listed entries,
 * word why an entry is not a regular file, and turn a link's bytes into an absolute path together
 * with whether the link was relative.
 */
#include "localpaths.h"

#include "filenamebytes.h"

#include <QCoreApplication>
#include <QDir>

QStringList PageFolder::seen(const QStringList &entries) const
{
    if (named.isEmpty())
        return entries;
    // The separator in the prefix keeps "/a" from matching "/ab/x". With named "/a" and real "/b",
    // "/a/x" becomes "/b/x"; only the leading part is replaced, compared by localPathCase.
    const QString prefix = named + QDir::separator();
    QStringList seen = entries;
    for (QString &entry : seen) {
        if (entry.startsWith(prefix, localPathCase))
            entry.replace(0, named.size(), real);
    }
    return seen;
}

QString notRegularFileReason(FileType type)
{
    // QT_TRANSLATE_NOOP only marks the kind names for extraction, and text translates them at run
    // time; Regular and Other share the special-file wording.
    const auto text = [](const char *source) { return QCoreApplication::translate("LocalPaths", source); };
    QString kind;
    switch (type) {
    case FileType::CharacterDevice:
        kind = text(QT_TRANSLATE_NOOP("LocalPaths", "字符设备"));
        break;
    case FileType::BlockDevice:
        kind = text(QT_TRANSLATE_NOOP("LocalPaths", "块设备"));
        break;
    case FileType::NamedPipe:
        kind = text(QT_TRANSLATE_NOOP("LocalPaths", "命名管道"));
        break;
    case FileType::Socket:
        kind = text(QT_TRANSLATE_NOOP("LocalPaths", "套接字"));
        break;
    case FileType::Folder:
        kind = text(QT_TRANSLATE_NOOP("LocalPaths", "文件夹"));
        break;
    case FileType::Regular:
    case FileType::Other:
        kind = text(QT_TRANSLATE_NOOP("LocalPaths", "特殊文件"));
        break;
    }
    return QCoreApplication::translate("LocalPaths", "它是%1，不是普通文件").arg(kind);
}

std::optional<LinkedEntry> linkedEntry(QByteArrayView bytes, const QString &pageFolder)
{
    // An empty link, or one containing a NUL byte, names no file and gives nothing.
    if (bytes.isEmpty() || bytes.contains('\0'))
        return std::nullopt;
    const QString path = decodeFileName(bytes);
    // relative records whether the decoded path was relative before it was resolved against
    // pageFolder.
    return LinkedEntry{absoluteCleanPath(path, pageFolder), !isAbsoluteLocalPath(path)};
}
