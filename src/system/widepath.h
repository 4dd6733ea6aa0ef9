#pragma once

#include <QString>

#include <string>

// A path as the wide calls of Windows take it: with backslashes, and past the length that the plain
// form allows in the long form (\\?\C:\…, \\?\UNC\server\share\…), which the system takes as it
// stands, so it is cleaned of "." and ".." first. Paths of the device space (\\.\…) and long forms
// pass unchanged.
std::wstring widePath(const QString &path);

// The full path that GetFullPathNameW makes of a name, as the system resolves it against the
// folders current for the process on each drive; nothing when it fails.
std::wstring systemFullPath(const std::wstring &name);
