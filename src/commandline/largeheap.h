#pragma once

// Lets the heap grow in large steps backed by huge pages, where the C library and the kernel
// allow it. A page of a hundred thousand links takes tens of megabytes of small strings at once,
// and on a virtual machine every fresh 4 KiB page of memory costs a fault: asked for in large
// steps, the command line's work takes about half the time. Does nothing elsewhere.
void growHeapInLargeSteps();
