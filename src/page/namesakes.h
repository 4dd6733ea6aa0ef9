#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

// Cards that would show the same caption, told apart by the end of their folders.
namespace Namesakes {

// For paths that share one caption, separated by "/": the last folders of each path's folder, as
// few as tell it from every other path's folder, each followed by "/" ("2023/" for
// "photos/2023/a.jpg" beside "photos/2024/a.jpg"). The whole folder when no fewer do ("/" for a
// file at the root, "./" for one beside the page); nothing for a path whose folder no other differs
// from, as the same file listed twice.
QStringList distinguishingFolders(const QStringList &paths);

// The distinguishing folders of the cards, of count, whose caption another card shares, by the
// card's index. The captions are hashed first, on all cores, and only the few that collide are
// compared and get their paths asked for; captionOf is called from several threads at once.
QHash<qsizetype, QString> folderHints(qsizetype count, const std::function<QString(qsizetype)> &captionOf,
                                      const std::function<QString(qsizetype)> &pathOf);

} // namespace Namesakes
