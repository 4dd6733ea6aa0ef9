#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What a thumbnailer's Exec line is given for one file.
struct ThumbnailerFields
{
    QString uri;    // %u
    QString input;  // %i, the file's path
    QString output; // %o, where the thumbnail is to be written
    int size;       // %s, the longest side in pixels
};

// The program and arguments of a thumbnailer's Exec line, split and unquoted by the desktop entry
// rules: arguments part at spaces, a double-quoted argument keeps its spaces and takes \", \`,
// \$ and \\ for those characters. A field code in an unquoted argument becomes part of that one
// argument's text (%% a percent sign; codes other thumbnailers do not take are dropped); one in
// quotes is left as it is, for a quoted argument may be a shell's script, which must never be
// given a file's name to run. Nothing when the line is empty or a quote is left open.
std::optional<QStringList> thumbnailerCommand(const QString &exec, const ThumbnailerFields &fields);
