#include "backgroundpool.h"

#include <QThread>
#include <QThreadPool>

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
