#include "codecsilence.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

ssize_t writeUnlessSilenced(void *, const char *bytes, size_t size)
{
    if (CodecSilence::isSilenced())
        return ssize_t(size);
    size_t written = 0;
    while (written < size) {
        const ssize_t now = ::write(STDERR_FILENO, bytes + written, size - written);
        if (now >= 0)
            written += size_t(now);
        else if (errno != EINTR)
            return written > 0 ? ssize_t(written) : -1;
    }
    return ssize_t(size);
}

} // namespace

// libpng and libtiff write to the C library's stderr stream, which glibc lets a program replace:
// by an unbuffered one that passes everything on to the descriptor, at once, from any thread that
// is not silenced.
void CodecSilence::silenceStandardError()
{
    const cookie_io_functions_t functions{nullptr, writeUnlessSilenced, nullptr, nullptr};
    if (FILE *filtered = ::fopencookie(nullptr, "w", functions)) {
        std::setvbuf(filtered, nullptr, _IONBF, 0);
        stderr = filtered;
    }
}
