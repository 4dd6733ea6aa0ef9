/*
 * Turns Qt paths into the forms the wide Windows calls take, and asks the system for the full path
 * it makes of a name.
 */
#include "system/widepath.h"

#include <QDir>

#include <windows.h>

std::wstring widePath(const QString &path)
{
    QString native = QDir::toNativeSeparators(path);
    // Short, already long-form, device and relative paths go as they are; only an absolute path
    // near MAX_PATH is cleaned and prefixed.
    if (native.size() < MAX_PATH - 12 || native.startsWith(QLatin1String("\\\\?\\"))
        || native.startsWith(QLatin1String("\\\\.\\")) || !QDir::isAbsolutePath(native))
        return native.toStdWString();
    native = QDir::toNativeSeparators(QDir::cleanPath(native));
    if (native.startsWith(QLatin1String("\\\\"))) // a share: \\server\share\…
        native.replace(0, 2, QLatin1String("\\\\?\\UNC\\"));
    else
        native.prepend(QLatin1String("\\\\?\\"));
    return native.toStdWString();
}

std::wstring systemFullPath(const std::wstring &name)
{
    std::wstring full(MAX_PATH, L'\0');
    DWORD length = GetFullPathNameW(name.c_str(), DWORD(full.size()), full.data(), nullptr);
    if (length >= full.size()) {
        full.resize(length);
        length = GetFullPathNameW(name.c_str(), DWORD(full.size()), full.data(), nullptr);
    }
    // A zero from a failure, or a length still too large, leaves an empty string.
    full.resize(length < full.size() ? length : 0);
    return full;
}
