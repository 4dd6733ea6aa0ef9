#pragma once

#include "desktopthumbnailers.h"

#include "page/entrydetails.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// Gathers what the modern page shows of each entry: its kind from the MIME database, size,
// modification time, whether it can be read, and a thumbnail: the desktop's thumbnail cache's,
// whoever made it, else one made anew (by Qt of images, by the desktop's thumbnailers of other
// files) and stored there. Works on all cores, on entries handed over a batch at a time: each
// batch is gathered as soon as it is handed over, while the caller finds the next.
class EntryDetailsGatherer
{
public:
    struct Options
    {
        bool thumbnails = true;
        QString cacheRoot; // the thumbnail cache's folder; empty: the desktop's
        DesktopThumbnailers::Limits thumbnailers;
    };

    // Told how many entries are done of those handed over, about a thousand times in all and once
    // all are; one call at a time, from the worker threads or take's.
    using Progress = std::function<void(qsizetype done, qsizetype total)>;

    explicit EntryDetailsGatherer(const Options &options, const std::atomic<bool> *cancel = nullptr,
                                  const Progress &progress = {});
    ~EntryDetailsGatherer(); // waits for the work it started
    EntryDetailsGatherer(const EntryDetailsGatherer &) = delete;
    EntryDetailsGatherer &operator=(const EntryDetailsGatherer &) = delete;

    // Starts gathering the details of paths, which follow those handed over before.
    void add(const QStringList &paths);

    // The details of every path handed over, read as they arrive, for a writer that starts once
    // all paths are handed over; waitFor says false once cancel is true. Valid until take.
    const ArrivingDetails &arriving();

    // How often a wait for arriving details found them there only on looking again, without having
    // been woken: a wake lost. For tests; the look again keeps a lost wake from hanging a writer.
    qsizetype missedWakes() const;

    // Gives up what is still to be gathered, as a cancel does: for a page that cannot be written.
    void stop();

    // The details of every path handed over, in order, once all are gathered; nothing when cancel
    // became true before. Blocks until then: a window runs it on a thread of its own.
    std::optional<EntryDetailsList> take();

    // The details of paths, gathered at once.
    static std::optional<QList<EntryDetails>> gather(const QStringList &paths, const Options &options,
                                                    const std::atomic<bool> *cancel = nullptr,
                                                    const Progress &progress = {});

private:
    class Private;
    std::unique_ptr<Private> d;
};
