#pragma once

#include <QStringList>

#include <optional>

// The names of a directory's files as a file list shows them: ordinary files and links to them,
// not hidden, not directories. Nothing when the directory cannot be read. On Linux every name is
// listed, also one that is not valid UTF-8 (see decodeFileName).
std::optional<QStringList> filesInDirectory(const QString &directory);
