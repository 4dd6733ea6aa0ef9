#pragma once

#include <sys/stat.h>

// Opens name, relative to the folder descriptor folder (AT_FDCWD: the current folder), to read
// it only if it is a regular file. It is opened without waiting (a pipe without a writer, a
// terminal) and without becoming the program's terminal, then looked at, so that a pipe or a
// device that took a file's place since it was last looked at is closed unread. flags adds to
// the opening's flags (O_NOFOLLOW). status receives what was opened.
enum class Opened { RegularFile, SomethingElse, Nothing };
Opened openRegularFile(int folder, const char *name, int flags, int *descriptor, struct stat *status);
