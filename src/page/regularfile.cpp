/*
 * Opens a name relative to a folder descriptor and keeps it open only when it is a regular file.
 * The outcome is reported as nothing opened, something else, or a regular file.
 */
#include "regularfile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

Opened closed(int *descriptor, Opened outcome)
{
    // close may overwrite errno, so the failed step's error is saved and then restored for the
    // caller.
    const int error = errno;
    ::close(*descriptor);
    *descriptor = -1;
    errno = error;
    return outcome;
}

} // namespace

Opened openRegularFile(int folder, const char *name, int flags, int *descriptor, struct stat *status)
{
    *descriptor = ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags);
    if (*descriptor < 0)
        return Opened::Nothing;
    if (::fstat(*descriptor, status) != 0)
        return closed(descriptor, Opened::Nothing);
    if (!S_ISREG(status->st_mode))
        return closed(descriptor, Opened::SomethingElse);
    // A regular file is read as usual, waiting for its disk when it must.
    const int statusFlags = ::fcntl(*descriptor, F_GETFL);
    if (statusFlags < 0 || ::fcntl(*descriptor, F_SETFL, statusFlags & ~O_NONBLOCK) != 0)
        return closed(descriptor, Opened::Nothing);
    return Opened::RegularFile;
}
