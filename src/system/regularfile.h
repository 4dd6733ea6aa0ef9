#pragma once

#include <QFile>
#include <QString>

#include <memory>

// Files are read only when they are regular files. A named pipe waits for a writer, a terminal or
// a device may be endless or do something on being opened, so each is looked at, and refused,
// before anything reads it; on Windows so are the names of devices (CON, NUL, COM1, \\.\…), which
// are never opened at all.

// What a name leads to.
enum class FileType { Regular, Folder, NamedPipe, CharacterDevice, BlockDevice, Socket, Other };

// What looking at a name or an opened file finds.
struct FileStatus
{
    FileType type = FileType::Other;
    qint64 size = 0;     // bytes; of a regular file only
    qint64 modified = 0; // seconds since the epoch
    // Whether what was seen of the file already tells that it may be read, so that FolderFiles'
    // mayReadFile need not ask the system again: on Linux, the effective user owns it and the
    // owner's permission bits let it read it (FolderFiles alone tells); on Windows, it was seen by
    // its attributes on a drive and they hold nothing that keeps its content from a reader.
    bool readableAsSeen = false;
};

// Why a name could not be looked at or opened: the system's error code (errno; on Windows,
// GetLastError's).
struct FileError
{
    int code = 0;
    // Whether the name leads nowhere; otherwise something is there that may not be reached or read.
    bool isMissing() const;
    QString text() const;
};

// Looks at path without opening it, links followed. False, with error, when nothing can be seen.
bool lookAt(const QString &path, FileStatus *status, FileError *error);

// Whether the entries of the folder at path may be listed.
bool mayListFolder(const QString &path);

// Whether the file at path may be opened to be read, found out without opening it where the
// system can tell; error says why not.
bool mayReadFile(const QString &path, FileError *error);

// Looks at the files of one folder, as lookAt and mayReadFile do: on Linux the folder is held open
// and its files are found by name, so that the path to it is walked once, not once for each file.
// A path outside the folder, or any path when folder is empty, is looked at by its whole path.
// mayReadFile takes what lookAt found of the same path and asks the system only where that does not
// tell (FileStatus::readableAsSeen).
class FolderFiles
{
public:
    explicit FolderFiles(const QString &folder);
    ~FolderFiles();
    FolderFiles(const FolderFiles &) = delete;
    FolderFiles &operator=(const FolderFiles &) = delete;

    bool lookAt(const QString &path, FileStatus *status, FileError *error) const;
    bool mayReadFile(const QString &path, const FileStatus &seen, FileError *error) const;

private:
    // What the system holds of the folder: on Linux its descriptor, and what decides who may read
    // its files.
    class Private;
    std::unique_ptr<const Private> d;
};

// Opens path to read it only if it is a regular file: it is opened without waiting and without
// becoming the program's terminal, then looked at, so that a pipe or a device that took a file's
// place since it was last looked at is closed unread. status receives what was opened; error why
// nothing was. With Links::Refuse a symbolic link in the file's place (on Windows, any reparse
// point) is not followed, and nothing regular is opened through it.
enum class Opened { RegularFile, SomethingElse, Nothing };
enum class Links { Follow, Refuse };
Opened openRegularFile(const QString &path, QFile *file, FileStatus *status, FileError *error,
                       Links links = Links::Follow);

// Why a file system object of this type is neither read nor replaced as a file: a device, a named
// pipe or a socket could be endless, wait for a writer, or act on being opened.
QString notRegularFileReason(FileType type);
