#pragma once

#include <cstddef>

// The C library's heaps, made to grow in large steps backed by huge pages where the C library and
// the kernel allow it: on a virtual machine every fresh 4 KiB page of memory costs a fault, and a
// worker thread's heap otherwise grows a page at a time, a system call for each. Each does nothing
// elsewhere.

// Lets the program's heap grow in large steps, the first backed by huge pages, and makes the heap
// of each thread that starts from now on whole at once (as makeThreadHeapsWhole). A page of a
// hundred thousand links takes tens of megabytes of small strings at once: asked for in large
// steps, the command line's work takes about half the time.
void growHeapInLargeSteps();

// Makes the heap of each thread that starts from now on whole at once, so that it grows without a
// system call; called before the threads that do long work start.
void makeThreadHeapsWhole();

// Backs the calling thread's heap with huge pages, once a thread, where it was made whole; called
// by worker threads as they take on long work.
void backThreadHeapWithHugePages();

// Backs the part of a large buffer not yet touched with huge pages where the kernel allows it, so
// that filling it costs a fault every 2 MiB rather than every 4 KiB.
void backBufferWithHugePages(void *bytes, size_t size);
