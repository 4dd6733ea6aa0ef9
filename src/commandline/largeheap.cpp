#include "largeheap.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX) && defined(__GLIBC__)

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

void growHeapInLargeSteps()
{
    constexpr size_t step = 64 * 1024 * 1024;
    constexpr uintptr_t hugePage = 2 * 1024 * 1024;
    const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024); // large buffers come from the heap too (the most allowed)
    mallopt(M_TOP_PAD, int(step));               // each growth of the heap asks for this much more
    // Grows the heap now, by the step; volatile, as a compiler may drop an unused allocation.
    void *volatile probe = std::malloc(1024 * 1024);
    std::free(probe);
    const auto after = reinterpret_cast<uintptr_t>(sbrk(0));
    const uintptr_t start = (before + hugePage - 1) & ~(hugePage - 1);
    if (after > start)
        madvise(reinterpret_cast<void *>(start), after - start, MADV_HUGEPAGE);
}

#else

void growHeapInLargeSteps()
{
}

#endif
