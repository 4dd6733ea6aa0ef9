#include "mappedfile.h"

#include <sys/mman.h>
#include <unistd.h>

void populateMapping(const uchar *bytes, qsizetype size)
{
    // The advice is taken from the start of a page, where a mapping at an offset may not begin.
    const auto pageSize = quintptr(::sysconf(_SC_PAGESIZE));
    const quintptr start = quintptr(bytes) & ~(pageSize - 1);
    ::madvise(reinterpret_cast<void *>(start), size_t(quintptr(bytes) + quintptr(size) - start), MADV_POPULATE_READ);
}
