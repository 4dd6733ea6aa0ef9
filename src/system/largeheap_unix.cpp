#include "system/largeheap.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX) && defined(__GLIBC__) && Q_PROCESSOR_WORDSIZE == 8

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr size_t step = 64 * 1024 * 1024;
constexpr uintptr_t hugePage = 2 * 1024 * 1024;
// The C library keeps each thread's heap in a region of this size, aligned to it.
constexpr uintptr_t threadHeapSize = 64 * 1024 * 1024;
std::atomic<bool> threadHeapsWhole = false;

} // namespace

void makeThreadHeapsWhole()
{
    // A thread's heap is made with the top pad as its room to grow, up to the whole region. The
    // address sanitizer's allocator takes no such setting and says so.
    if (mallopt(M_TOP_PAD, int(step)) != 1)
        return;
    threadHeapsWhole = true;
    // Setting the pad stops the C library from raising the size from which a buffer gets memory of
    // its own, mapped anew and faulted in each time: a block of cards (half a megabyte) would.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024); // the most allowed
}

void growHeapInLargeSteps()
{
    const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
    makeThreadHeapsWhole(); // the program's heap grows by the same step, large buffers come from it too
    // Grows the heap now, by the step; volatile, as a compiler may drop an unused allocation.
    void *volatile probe = std::malloc(1024 * 1024);
    std::free(probe);
    const auto after = reinterpret_cast<uintptr_t>(sbrk(0));
    const uintptr_t start = (before + hugePage - 1) & ~(hugePage - 1);
    if (after > start)
        madvise(reinterpret_cast<void *>(start), after - start, MADV_HUGEPAGE);
}

void backThreadHeapWithHugePages()
{
    thread_local bool backed = false;
    if (backed || !threadHeapsWhole)
        return;
    backed = true;
    // Larger than the thread keeps at hand from others' frees, so that it comes from its own heap.
    void *volatile probe = std::malloc(4096);
    const auto at = reinterpret_cast<uintptr_t>(probe);
    std::free(probe);
    // The main thread's heap lies below the program break; a thread's own lies far above it.
    if (at < reinterpret_cast<uintptr_t>(sbrk(0)))
        return;
    madvise(reinterpret_cast<void *>(at & ~(threadHeapSize - 1)), threadHeapSize, MADV_HUGEPAGE);
}

void backBufferWithHugePages(void *bytes, size_t size)
{
    // Huge pages whole within the buffer only: advice on the pages at its ends would reach memory
    // that is not the buffer's.
    const auto begin = reinterpret_cast<uintptr_t>(bytes);
    const uintptr_t start = (begin + hugePage - 1) & ~(hugePage - 1);
    const uintptr_t end = (begin + size) & ~(hugePage - 1);
    if (end > start)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
}

#else

void backBufferWithHugePages(void *, size_t)
{
}

void growHeapInLargeSteps()
{
}

void makeThreadHeapsWhole()
{
}

void backThreadHeapWithHugePages()
{
}

#endif
