#include "entrydetailsgatherer.h"

#include "system/largeheap.h"
#include "codecsilence.h"
#include "filekinds.h"
#include "thumbnailcache.h"
#include "thumbnailmaker.h"

#include "system/regularfile.h"

#include <QFile>
#include <QMutex>
#include <QFuture>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// What a failed look or open says of the file: only a name that leads nowhere is missing; a file
// behind a folder that may not be entered, or one that may not be read, is there all the same.
EntryDetails::Presence presenceAfter(const FileError &error)
{
    return error.isMissing() ? EntryDetails::Presence::Missing : EntryDetails::Presence::Unreadable;
}

// The MIME type of what is neither a regular file nor a folder.
QString specialFileType(FileType type)
{
    switch (type) {
    case FileType::NamedPipe:
        return QStringLiteral("inode/fifo");
    case FileType::CharacterDevice:
        return QStringLiteral("inode/chardevice");
    case FileType::BlockDevice:
        return QStringLiteral("inode/blockdevice");
    case FileType::Socket:
        return QStringLiteral("inode/socket");
    case FileType::Regular:
    case FileType::Folder:
    case FileType::Other:
        break;
    }
    return QStringLiteral("application/octet-stream");
}

// One entry's details.
class EntryInspector
{
public:
    explicit EntryInspector(const EntryDetailsGatherer::Options &options)
        : m_cache(options.cacheRoot, ThumbnailCache::Lookup::Listed)
        , m_thumbnailers(options.thumbnailers)
        , m_thumbnails(options.thumbnails)
    {
    }

    // kinds: this thread's, of this inspector's kinds.
    EntryDetails inspect(const QString &path, const FolderFiles &folder, FileKinds::Recent &kinds) const
    {
        // Looked at first and opened only when it is a regular file: opening a pipe waits for a
        // writer, and a device may do something when opened.
        FileStatus status;
        FileError error;
        if (!folder.lookAt(path, &status, &error))
            return unopened(path, error, nullptr);
        if (status.type != FileType::Regular)
            return notAFile(path, status);
        // A file is opened only to be read: for its kind where its name does not tell it, or for a
        // thumbnail. Finding out whether any other may be read costs a fraction of opening it.
        const FileKinds::Kind &named = kinds.ofName(path);
        if (!named.unknown && !(m_thumbnails && named.decodable)) {
            if (!folder.mayReadFile(path, status, &error))
                return unopened(path, error, &status);
            return regularFile(path, status, named, nullptr);
        }
        QFile file;
        switch (openRegularFile(path, &file, &status, &error)) {
        case Opened::Nothing:
            return unopened(path, error, &status);
        case Opened::SomethingElse:
            return notAFile(path, status);
        case Opened::RegularFile:
            break;
        }
        return regularFile(path, status, named, &file);
    }

    const FileKinds &kinds() const { return m_kinds; }

private:
    // A file that could not be looked at (status null) or opened, after error.
    EntryDetails unopened(const QString &path, const FileError &error, const FileStatus *status) const
    {
        EntryDetails details;
        details.presence = presenceAfter(error);
        if (status && details.presence == EntryDetails::Presence::Unreadable)
            addStatus(&details, *status);
        describe(&details, m_kinds.ofName(path));
        return details;
    }

    // A folder, a pipe, a terminal, a socket or a device: described, never read.
    EntryDetails notAFile(const QString &path, const FileStatus &status) const
    {
        using Presence = EntryDetails::Presence;
        EntryDetails details;
        details.modified = modifiedAt(status);
        if (status.type == FileType::Folder) {
            details.presence = mayListFolder(path) ? Presence::Present : Presence::Unreadable;
            describe(&details, m_kinds.ofType(QStringLiteral("inode/directory")));
            return details;
        }
        details.presence = Presence::Present;
        describe(&details, m_kinds.ofType(specialFileType(status.type)));
        return details;
    }

    // A regular file, opened (file) where its kind or thumbnail needs its bytes.
    EntryDetails regularFile(const QString &path, const FileStatus &status, const FileKinds::Kind &named,
                             QFile *file) const
    {
        EntryDetails details;
        details.presence = EntryDetails::Presence::Present;
        addStatus(&details, status);
        std::optional<FileKinds::Kind> fromContent;
        const FileKinds::Kind &kind = named.unknown && file ? fromContent.emplace(m_kinds.ofContent(file)) : named;
        describe(&details, kind);
        if (m_thumbnails)
            addThumbnail(&details, path, status.modified, file, kind);
        return details;
    }

    static QDateTime modifiedAt(const FileStatus &status)
    {
        return QDateTime::fromSecsSinceEpoch(status.modified, Qt::UTC);
    }

    static void addStatus(EntryDetails *details, const FileStatus &status)
    {
        details->size = status.size;
        details->modified = modifiedAt(status);
    }

    static void describe(EntryDetails *details, const FileKinds::Kind &kind)
    {
        details->kindText = kind.text;
        details->kind = kind.broad;
    }

    // file: the file opened, where Qt can decode it.
    void addThumbnail(EntryDetails *details, const QString &path, qint64 mtime, QFile *file,
                      const FileKinds::Kind &kind) const
    {
        const CodecSilence silence;
        const bool decodable = kind.decodable && file;
        const bool makeable = decodable || m_thumbnailers.canMake(kind.type);
        // Where nothing is cached and nothing can make one, the file's URI is not even worked out.
        if (!makeable && !m_cache.mayHoldAny())
            return;
        const QByteArray uri = ThumbnailCache::uriOf(path);
        // A smaller thumbnail than the page shows beats none, but not one that Qt can make.
        std::optional<QImage> thumbnail = m_cache.findFitting(uri, mtime, ThumbnailCache::Size::Large, !decodable);
        if (!thumbnail) {
            // Nothing installed can make one; or nothing could, and it is not tried again until the
            // file changes.
            if (!makeable || m_cache.hasFailed(uri, mtime))
                return;
            const QImage made = decodable ? ThumbnailMaker::decode(file) : m_thumbnailers.make(path, uri, kind.type);
            if (made.isNull()) {
                m_cache.recordFailure(uri, mtime);
                return;
            }
            m_cache.storeMade(made, uri, mtime);
            thumbnail = made;
        }
        const ThumbnailMaker::Encoded encoded = ThumbnailMaker::encode(*thumbnail);
        if (encoded.bytes.isEmpty())
            return;
        details->thumbnail = encoded.bytes;
        details->thumbnailType = encoded.mimeType;
        details->thumbnailSize = thumbnail->size();
    }

    FileKinds m_kinds;
    ThumbnailCache m_cache;
    DesktopThumbnailers m_thumbnailers;
    bool m_thumbnails;
};

QStringView folderPart(const QString &path)
{
    return QStringView(path).first(std::max<qsizetype>(0, path.lastIndexOf(QLatin1Char('/'))));
}

// Where the run of entries from first on that share its folder ends, end at the latest.
qsizetype runEnd(const QStringList &paths, qsizetype first, qsizetype end)
{
    const QStringView folder = folderPart(paths.at(first));
    qsizetype next = first + 1;
    while (next < end && folderPart(paths.at(next)) == folder)
        ++next;
    return next;
}

// The folder the files of a run are looked at through; none for a run too short to gain by it.
QString folderOf(const QStringList &paths, qsizetype first, qsizetype end)
{
    constexpr qsizetype shortRun = 2;
    return end - first > shortRun ? folderPart(paths.at(first)).toString() : QString();
}

// Consecutive entries, [first, end), whose details one worker gathers into a list of their own:
// short enough that the work spreads over all cores. Each is made and filled by its worker, not
// made empty first by the thread that hands the entries over.
struct Part
{
    static constexpr qsizetype longest = 256;
    static constexpr qsizetype shortest = 4;
    qsizetype first;
    qsizetype end;
    QList<EntryDetails> details;
    bool gathered = false; // all its details are there (under the gatherer's arrival lock)
};

// The length of the parts of a batch of entries: each core gets many parts of a small batch too,
// whose files may each take long (photos to make thumbnails of), so that no core is left idle
// while another works through a long part at the end; a large batch of quick entries is not cut
// finer than it gains by.
qsizetype partLengthFor(qsizetype entries)
{
    constexpr qsizetype partsPerCore = 16;
    const qsizetype parts = partsPerCore * QThread::idealThreadCount();
    return std::clamp((entries + parts - 1) / parts, Part::shortest, Part::longest);
}

// Entries handed over together, in parts; start is the index of the first among all handed over.
struct Batch
{
    Batch(const QStringList &handedOver, qsizetype startIndex)
        : paths(handedOver)
        , start(startIndex)
        , partLength(partLengthFor(handedOver.size()))
    {
        parts.reserve((paths.size() + partLength - 1) / partLength);
        for (qsizetype first = 0; first < paths.size(); first += partLength)
            parts.push_back({first, std::min(paths.size(), first + partLength), {}});
    }

    const QStringList paths;
    const qsizetype start;
    const qsizetype partLength;
    std::vector<Part> parts;
    QFuture<void> done;
};

} // namespace

class EntryDetailsGatherer::Private : public ArrivingDetails
{
public:
    Private(const Options &options, const std::atomic<bool> *cancelling, const Progress &reporting)
        : inspector(options)
        , cancel(cancelling)
        , progress(reporting)
    {
        // While entries are still handed over, a core is left to the thread that finds them.
        pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    }

    bool cancelled() const { return stopped.load() || (cancel && cancel->load()); }

    // The entries of a part, a folder's at a time: each through its folder held open.
    void gatherPart(const QStringList &paths, Part &part)
    {
        backThreadHeapWithHugePages();
        FileKinds::Recent kinds(inspector.kinds());
        part.details.reserve(part.end - part.first);
        for (qsizetype first = part.first; first < part.end;) {
            const qsizetype end = runEnd(paths, first, part.end);
            const FolderFiles folder(folderOf(paths, first, end));
            for (qsizetype i = first; i < end; ++i) {
                if (cancelled())
                    return;
                part.details.append(inspector.inspect(paths.at(i), folder, kinds));
                const qsizetype finished = ++done;
                // Often enough for a bar to move smoothly; a terminal written to for each of a
                // million files would take longer than the files.
                if (progress && finished % std::max<qsizetype>(1, total / 1000) == 0)
                    report(finished);
            }
            first = end;
        }
        arrive(part);
    }

    // Marks part gathered, and the details gathered up to the first part that is not.
    void arrive(Part &part)
    {
        QMutexLocker locker(&arrivalLock);
        part.gathered = true;
        while (nextBatch < batches.size()) {
            const Batch &batch = *batches[nextBatch];
            if (nextPart == batch.parts.size()) {
                ++nextBatch;
                nextPart = 0;
                continue;
            }
            const Part &next = batch.parts[nextPart];
            if (!next.gathered)
                break;
            gatheredUpTo = batch.start + next.end;
            ++nextPart;
        }
        // A writer waits for a block of many parts: woken at each part, it would only sleep again.
        const bool awaitedHere = gatheredUpTo >= awaitedUpTo;
        if (awaitedHere)
            awaitedUpTo = std::numeric_limits<qsizetype>::max();
        tellIfAllArrived(locker);
        if (awaitedHere)
            arrived.wakeAll();
    }

    // No more entries come: all done is told once all have arrived, so that a progress bar is gone
    // before the last cards are written.
    void closeHandingOver()
    {
        QMutexLocker locker(&arrivalLock);
        allHandedOver = true;
        tellIfAllArrived(locker);
    }

    // locker holds the arrival lock, and lets it go before progress is told.
    void tellIfAllArrived(QMutexLocker<QMutex> &locker)
    {
        const bool allArrived = allHandedOver && gatheredUpTo == total;
        locker.unlock();
        if (allArrived && progress)
            report(total);
    }

    // The details as they arrive, once all entries are handed over.
    qsizetype size() const override { return total; }

    // Reads batches without the arrival lock: the details are read only after arriving(), once no
    // batch is added any more (add asserts it), so the list no longer changes.
    const EntryDetails &at(qsizetype i) const override
    {
        const auto after = std::upper_bound(batches.cbegin(), batches.cend(), i,
                                            [](qsizetype index, const auto &batch) { return index < batch->start; });
        const Batch &batch = **std::prev(after);
        const qsizetype inBatch = i - batch.start;
        return batch.parts[std::size_t(inBatch / batch.partLength)].details.at(inBatch % batch.partLength);
    }

    // False once cancel is true, even when the details are there: a page is given up until the
    // last moment.
    bool waitFor(qsizetype end) const override
    {
        QMutexLocker locker(&arrivalLock);
        // A worker that stops for a cancel leaves its part unfinished: the wait looks again now and
        // then rather than wait to be told.
        constexpr int lookAgainMs = 50;
        while (!cancelled() && gatheredUpTo < end) {
            awaitedUpTo = std::min(awaitedUpTo, end);
            if (!arrived.wait(&arrivalLock, lookAgainMs) && gatheredUpTo >= end)
                ++missedWakes; // the details came, but no wake did: only the look again found them
        }
        return !cancelled();
    }

    // A count that another thread has told past already is not told: progress never goes back.
    void report(qsizetype finished)
    {
        const QMutexLocker locker(&progressLock);
        if (finished <= mostReported)
            return;
        progress(finished, total);
        mostReported = finished;
    }

    const EntryInspector inspector;
    const std::atomic<bool> *const cancel;
    std::atomic<bool> stopped = false; // as a cancel, by the gatherer's owner
    const Progress progress;
    std::vector<std::unique_ptr<Batch>> batches; // added to under the arrival lock
    std::atomic<qsizetype> total = 0;            // and counted
    // Of the details in order: those gathered, and the part to look at next.
    mutable QMutex arrivalLock;
    mutable QWaitCondition arrived;
    qsizetype gatheredUpTo = 0;
    mutable qsizetype awaitedUpTo = std::numeric_limits<qsizetype>::max(); // the least end waited for
    mutable qsizetype missedWakes = 0;
    bool allHandedOver = false;
    std::size_t nextBatch = 0;
    std::size_t nextPart = 0;
    std::atomic<qsizetype> done = 0;
    QMutex progressLock;
    qsizetype mostReported = 0;
    // A pool of its own, not the background pool, whose threads the page's blocks hold while they
    // wait for these details. Last, so that it is the first to go, once all that runs on it is done.
    QThreadPool pool;
};

EntryDetailsGatherer::EntryDetailsGatherer(const Options &options, const std::atomic<bool> *cancel,
                                           const Progress &progress)
    : d(std::make_unique<Private>(options, cancel, progress))
{
}

EntryDetailsGatherer::~EntryDetailsGatherer()
{
    for (const std::unique_ptr<Batch> &batch : d->batches)
        batch->done.waitForFinished();
}

void EntryDetailsGatherer::add(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    Batch *added = nullptr;
    {
        const QMutexLocker locker(&d->arrivalLock);
        Q_ASSERT_X(!d->allHandedOver, "EntryDetailsGatherer::add", "no entry follows arriving()");
        added = d->batches.emplace_back(std::make_unique<Batch>(paths, d->total)).get();
        d->total += paths.size();
    }
    Batch &batch = *added;
    batch.done = QtConcurrent::map(&d->pool, batch.parts,
                                   [this, &batch](Part &part) { d->gatherPart(batch.paths, part); });
}

const ArrivingDetails &EntryDetailsGatherer::arriving()
{
    d->pool.setMaxThreadCount(QThread::idealThreadCount());
    d->closeHandingOver();
    return *d;
}

qsizetype EntryDetailsGatherer::missedWakes() const
{
    const QMutexLocker locker(&d->arrivalLock);
    return d->missedWakes;
}

void EntryDetailsGatherer::stop()
{
    d->stopped = true;
}

std::optional<EntryDetailsList> EntryDetailsGatherer::take()
{
    d->pool.setMaxThreadCount(QThread::idealThreadCount());
    for (const std::unique_ptr<Batch> &batch : d->batches)
        batch->done.waitForFinished();
    if (d->cancelled())
        return std::nullopt;
    if (d->progress && d->mostReported < d->total)
        d->report(d->total);
    EntryDetailsList details;
    for (const std::unique_ptr<Batch> &batch : std::exchange(d->batches, {})) {
        for (Part &part : batch->parts)
            details.append(std::move(part.details));
    }
    return details;
}

std::optional<QList<EntryDetails>> EntryDetailsGatherer::gather(const QStringList &paths, const Options &options,
                                                               const std::atomic<bool> *cancel,
                                                               const Progress &progress)
{
    EntryDetailsGatherer gatherer(options, cancel, progress);
    gatherer.add(paths);
    std::optional<EntryDetailsList> details = gatherer.take();
    if (!details)
        return std::nullopt;
    return std::move(*details).joined();
}
