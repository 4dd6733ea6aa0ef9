#pragma once

class QThreadPool;

// The threads that long work runs on: gathering the details of entries and writing a modern page.
// They are not the global pool's: Qt's raster painting spreads large fills over the global pool
// and waits for them, so a window would paint nothing while that pool is busy with such work.
QThreadPool *backgroundPool();
