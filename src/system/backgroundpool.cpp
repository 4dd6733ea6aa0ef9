#include "system/backgroundpool.h"

#include "system/largeheap.h"

#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <vector>

QThreadPool *backgroundPool()
{
    static QThreadPool *const pool = [] {
        auto *created = new QThreadPool;
        // One thread a core, and one for a job that hands its work out and waits for it.
        created->setMaxThreadCount(QThread::idealThreadCount() + 1);
        return created;
    }();
    return pool;
}

void runInBlocks(qsizetype count, qsizetype perBlock, const std::function<void(qsizetype first, qsizetype end)> &work)
{
    std::vector<qsizetype> firsts;
    for (qsizetype first = 0; first < count; first += perBlock)
        firsts.push_back(first);
    QtConcurrent::blockingMap(backgroundPool(), firsts, [&](qsizetype first) {
        backThreadHeapWithHugePages();
        work(first, std::min(count, first + perBlock));
    });
}
