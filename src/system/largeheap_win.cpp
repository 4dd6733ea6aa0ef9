#include "system/largeheap.h"

// The heaps of the Windows C runtime take no such settings: each of these leaves them as they are.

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
