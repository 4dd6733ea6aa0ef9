#pragma once

#include "desktopthumbnailers.h"

#include "page/entrydetails.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

// Gathers what the modern page shows of each entry: its kind from the MIME database, size,
// modification time, whether it can be read, and a thumbnail: the desktop's thumbnail cache's,
// whoever made it, else one made anew (by Qt of images, by the desktop's thumbnailers of other
// files) and stored there. Works on all cores.
class EntryDetailsGatherer
{
public:
    struct Options
    {
        bool thumbnails = true;
        QString cacheRoot; // the thumbnail cache's folder; empty: the desktop's
        DesktopThumbnailers::Limits thumbnailers;
    };

    // Told how many entries are done, about a thousand times in all and once all are; called from
    // the worker threads, one call at a time.
    using Progress = std::function<void(qsizetype done, qsizetype total)>;

    // The details of every path, in order; nothing when cancel became true before all were done.
    // Blocks until then: a window runs it on a thread of its own.
    static std::optional<QList<EntryDetails>> gather(const QStringList &paths, const Options &options,
                                                    const std::atomic<bool> *cancel = nullptr,
                                                    const Progress &progress = {});
};
