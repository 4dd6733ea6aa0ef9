#pragma once

#include <QtGlobal>

// Brings a file's mapped bytes in at once, for a reader about to read them all: on Linux in one
// call, where faulting each page in as it is first touched takes many times as long on a virtual
// machine. Elsewhere, and where the system cannot, the pages come in as they are touched.
void populateMapping(const uchar *bytes, qsizetype size);
