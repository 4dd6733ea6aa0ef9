#include "namesakes.h"

#include "system/backgroundpool.h"

#include <QThread>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// A path's folder as its parts, the first part empty for a folder under the root ("/a/" gives
// "", "a"), none for the page's own folder.
QList<QStringView> folderParts(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {};
    return QStringView(path).first(slash).split(QLatin1Char('/'));
}

// How many parts two folders have in common at their ends.
qsizetype commonEnd(const QList<QStringView> &a, const QList<QStringView> &b)
{
    qsizetype common = 0;
    while (common < a.size() && common < b.size() && a.at(a.size() - 1 - common) == b.at(b.size() - 1 - common))
        ++common;
    return common;
}

// Folders compared from their last part on, so that folders sharing a longer end lie closer.
bool endsBefore(const QList<QStringView> &a, const QList<QStringView> &b)
{
    return std::lexicographical_compare(a.crbegin(), a.crend(), b.crbegin(), b.crend());
}

QString lastParts(const QList<QStringView> &parts, qsizetype count)
{
    if (parts.isEmpty())
        return QStringLiteral("./");
    QString text;
    for (qsizetype i = parts.size() - std::min(count, parts.size()); i < parts.size(); ++i) {
        text += parts.at(i);
        text += QLatin1Char('/');
    }
    return text;
}

// Sorts items a part per core, then merges the parts in pairs, each pair on a core of its own.
template<typename T>
void sortOnAllCores(std::vector<T> &items)
{
    const qsizetype count = qsizetype(items.size());
    const qsizetype parts = std::max(1, QThread::idealThreadCount());
    const qsizetype perPart = std::max<qsizetype>(1, (count + parts - 1) / parts);
    const auto at = [&items](qsizetype i) { return items.begin() + i; };
    runInBlocks(count, perPart, [&](qsizetype first, qsizetype end) { std::sort(at(first), at(end)); });
    for (qsizetype sorted = perPart; sorted < count; sorted *= 2) {
        runInBlocks(count, 2 * sorted, [&](qsizetype first, qsizetype end) {
            std::inplace_merge(at(first), at(std::min(first + sorted, end)), at(end));
        });
    }
}

} // namespace

QStringList Namesakes::distinguishingFolders(const QStringList &paths)
{
    std::vector<QList<QStringView>> folders;
    folders.reserve(paths.size());
    for (const QString &path : paths)
        folders.push_back(folderParts(path));
    // Sorted by their ends, the folder sharing the longest end with any folder is next to it,
    // past those equal to it.
    std::vector<qsizetype> order(paths.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return endsBefore(folders[a], folders[b]); });
    QStringList hints(paths.size());
    for (std::size_t first = 0; first < order.size();) {
        const QList<QStringView> &folder = folders[order[first]];
        std::size_t end = first + 1;
        while (end < order.size() && folders[order[end]] == folder)
            ++end;
        qsizetype shared = -1; // none differs
        if (first > 0)
            shared = commonEnd(folder, folders[order[first - 1]]);
        if (end < order.size())
            shared = std::max(shared, commonEnd(folder, folders[order[end]]));
        if (shared >= 0) {
            const QString hint = lastParts(folder, shared + 1);
            for (std::size_t i = first; i < end; ++i)
                hints[order[i]] = hint;
        }
        first = end;
    }
    return hints;
}

QHash<qsizetype, QString> Namesakes::folderHints(qsizetype count, const std::function<QString(qsizetype)> &captionOf,
                                                 const std::function<QString(qsizetype)> &pathOf)
{
    constexpr qsizetype perBlock = 4096;
    std::vector<std::pair<size_t, qsizetype>> hashes(count);
    runInBlocks(count, perBlock, [&](qsizetype first, qsizetype end) {
        for (qsizetype i = first; i < end; ++i)
            hashes[i] = {qHash(captionOf(i)), i};
    });
    sortOnAllCores(hashes);
    QHash<qsizetype, QString> hints;
    for (std::size_t first = 0; first < hashes.size();) {
        std::size_t end = first + 1;
        while (end < hashes.size() && hashes[end].first == hashes[first].first)
            ++end;
        // Captions of one hash are nearly always the same; those that are not make groups of their own.
        QHash<QString, QList<qsizetype>> sameCaption;
        for (std::size_t i = first; end - first > 1 && i < end; ++i)
            sameCaption[captionOf(hashes[i].second)].append(hashes[i].second);
        for (const QList<qsizetype> &cards : std::as_const(sameCaption)) {
            if (cards.size() < 2)
                continue;
            QStringList paths;
            for (const qsizetype card : cards)
                paths << pathOf(card);
            const QStringList folders = distinguishingFolders(paths);
            for (qsizetype i = 0; i < cards.size(); ++i) {
                if (!folders.at(i).isEmpty())
                    hints.insert(cards.at(i), folders.at(i));
            }
        }
        first = end;
    }
    return hints;
}
