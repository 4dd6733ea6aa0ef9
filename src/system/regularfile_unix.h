#pragma once

#include "system/regularfile.h"

#include <sys/stat.h>

// Regular files as Linux callers that hold folders by descriptor open them.

// openRegularFile by the bytes of name, relative to the folder descriptor folder (AT_FDCWD: the
// current folder). flags adds to the opening's flags (O_NOFOLLOW); errno says why nothing was
// opened.
Opened openRegularFile(int folder, const char *name, int flags, int *descriptor, struct stat *status);

FileType fileTypeOf(mode_t mode);
