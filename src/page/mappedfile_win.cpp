#include "mappedfile.h"

void populateMapping(const uchar *, qsizetype)
{
    // Windows brings a mapped file's pages in by clusters as they are touched already.
}
