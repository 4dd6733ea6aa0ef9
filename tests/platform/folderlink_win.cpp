#include "folderlink.h"

#include <QDir>

#include <windows.h>

bool makeFolderLink(const QString &link, const QString &target)
{
    const std::wstring linkPath = QDir::toNativeSeparators(link).toStdWString();
    CreateSymbolicLinkW(linkPath.c_str(), QDir::toNativeSeparators(target).toStdWString().c_str(),
                        SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    // Asked of the link itself, as a system that only says it made one may leave nothing there.
    const DWORD attributes = GetFileAttributesW(linkPath.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}
