/*
 * Runs the source on a detached thread and waits on an Answer both threads share until the thread
 * marks it done or the limit passes. The image is then kept only when its pixel count fits the
 * decode budget, and shrunk when a side exceeds ThumbnailMaker::longestSide.
 */
#include "boundedthumbnails.h"

#include "decodebudget.h"
#include "thumbnailmaker.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QWaitCondition>

#include <thread>

namespace {

// What the asking thread and the thread that asks the source share: whichever ends last frees it.
struct Answer
{
    QMutex lock;
    QWaitCondition given;
    QImage image;
    bool done = false;
};

} // namespace

BoundedThumbnails::BoundedThumbnails(std::shared_ptr<const ThumbnailSource> source, std::chrono::milliseconds limit)
    : m_source(std::move(source))
    , m_limit(limit)
{
}

QImage BoundedThumbnails::make(const QString &path) const
{
    constexpr int side = ThumbnailMaker::longestSide;
    // On the heap and shared, since the thread may still write it after make has returned.
    const auto answer = std::make_shared<Answer>();
    // Detached: a source that never returns keeps its thread, never the page.
    std::thread([source = m_source, answer, path] {
        QImage image = source->thumbnail(path, QSize(side, side));
        const QMutexLocker locker(&answer->lock);
        answer->image = std::move(image);
        answer->done = true;
        answer->given.wakeAll();
    }).detach();
    QMutexLocker locker(&answer->lock);
    const QDeadlineTimer deadline(m_limit);
    // wait returns false once the deadline passes; a wake-up without done set waits again on the
    // same deadline.
    while (!answer->done && answer->given.wait(&answer->lock, deadline)) {
    }
    const QImage image = answer->done ? std::exchange(answer->image, QImage()) : QImage();
    locker.unlock();
    if (image.isNull() || !admits(image.size()))
        return QImage();
    if (image.width() > side || image.height() > side)
        return image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

bool BoundedThumbnails::admits(const QSize &size)
{
    // Multiplied in 64 bits: 70000 × 70000 is 4.9 billion, past the range of int.
    return size.isValid() && qint64(size.width()) * size.height() <= DecodeBudget::wholeFormatPixels;
}
