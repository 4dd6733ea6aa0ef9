#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The file system as the browser walks it. On Linux names are bytes, and a path is held as
// decodeFileName holds a name, so folders and files whose names are not valid UTF-8 are listed,
// opened and become the current directory with every byte kept. Paths are absolute.

// The names of a directory's files as a file list shows them: ordinary files and links to them,
// not hidden, not directories, in no particular order. Nothing when it cannot be read.
std::optional<QStringList> filesInDirectory(const QString &directory);

// The names of a directory's subdirectories, not hidden, in no particular order. Nothing when the
// directory cannot be read.
std::optional<QStringList> subdirectoriesOf(const QString &directory);

// Orders names as the browser lists them: by name ignoring case, names equal but for case by code.
void sortNames(QStringList &names);

// What is at each of many absolute, clean paths, links followed: a file, a directory, something
// else that is there (a named pipe, a device, a socket), or nothing. Paths that share a folder are
// looked up in one reading of it where that is cheaper than asking about each: a drop can name ten
// thousand files.
enum class PathKind { None, File, Directory, Special };
QList<PathKind> pathKinds(const QStringList &paths);
