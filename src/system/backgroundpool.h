#pragma once

#include <QtGlobal>

#include <functional>

class QThreadPool;

// The threads that long work runs on: saving a page from the window, and writing and reading a
// modern page's cards and entries. (The details of entries are gathered on threads of their own.)
// They are not the global pool's: Qt's raster painting spreads large fills over the global pool
// and waits for them, so a window would paint nothing while that pool is busy with such work.
QThreadPool *backgroundPool();

// Calls work(first, end) for the items [first, end) of count, in blocks of perBlock, on the pool's
// threads and the calling one; returns once all are done.
void runInBlocks(qsizetype count, qsizetype perBlock, const std::function<void(qsizetype first, qsizetype end)> &work);
