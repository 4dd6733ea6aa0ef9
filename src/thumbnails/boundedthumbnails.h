#pragma once

#include "thumbnailsource.h"

#include <chrono>
#include <memory>

// Asks a thumbnail source on a thread of its own and waits for it no longer than a time limit:
// a source that hangs is left behind, and the file keeps its kind's icon. What the source gives
// is held to the budget of any decoded picture and scaled to fit ThumbnailMaker::longestSide.
class BoundedThumbnails
{
public:
    BoundedThumbnails(std::shared_ptr<const ThumbnailSource> source, std::chrono::milliseconds limit);

    // The thumbnail of the file at path; a null image when the source had none in time, or one
    // of more pixels than a picture may decode to.
    QImage make(const QString &path) const;

    // Whether a picture of size is within the budget of a decoded one, so that it may be taken.
    static bool admits(const QSize &size);

private:
    std::shared_ptr<const ThumbnailSource> m_source;
    std::chrono::milliseconds m_limit;
};
