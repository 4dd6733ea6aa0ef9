#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

class QUrl;


// Paths of this machine, held as decodeFileName holds names: on Linux every byte of a name that is
// not UTF-8 is kept, where Qt's own current and absolute paths would lose it.

// How this system tells paths apart: Windows ignores letter case.
extern const Qt::CaseSensitivity localPathCase;

// A path as paths of this system are compared: on Windows without regard to letter case, and with
// "/" and "\\" alike; on Linux the path itself. Equal keys name one file.
QString localPathKey(const QString &path);

// The most bytes a path of this system holds: PATH_MAX less its NUL on Linux; on Windows an
// extended-length path of 32,767 UTF-16 units, each of three bytes of UTF-8 at the most.
extern const qsizetype longestPathBytes;
// The longest link to a path that a page holds: each byte of the longest path written as "&amp;"
// at the most, after a "../" for each folder that the page's own path climbs, of two bytes ("/a")
// at the least. A longer one is refused before it is decoded, which takes many times its size.
extern const qsizetype longestLinkBytes;

// The path of a local file's URL ("file:///…"): on Linux every byte of the name it encodes is kept,
// on Windows it has backslashes ("C:\\Docs\\a.txt").
QString localPathOfFileUrl(const QUrl &url);

// The process's current folder.
QString processCurrentDirectory();
bool setProcessCurrentDirectory(const QString &path);

// Whether path starts at the root. (QDir::isRelativePath would take a name that starts with ':'
// for a resource.)
bool isAbsoluteLocalPath(QStringView path);

// Whether path names a file on a network share: "\\\\server\\share\\…" on Windows; no Linux path does.
bool isSharePath(QStringView path);

// path made absolute against folder, an absolute path, and cleaned: no ".", ".." or empty part,
// no separator at the end. On Windows a drive-relative name ("D:data") on folder's drive lies in
// folder, on another drive in the folder the system keeps current there.
QString absoluteCleanPath(const QString &path, const QString &folder);

// The folder a page written to or read from fileName lies in, which its relative links start
// from: absolute and clean, where the file really lies, through a symbolic link to it and linked
// folders on the way (on Linux); a relative name lies in the current folder.
struct PageFolder
{
    QString real;
    QString named; // the folder as fileName names it, where it leads to the real one through links

    // The entries as seen from the real folder: one named through the named folder lies in it.
    QStringList seen(const QStringList &entries) const;
};
PageFolder pageFolderOf(const QString &fileName);
