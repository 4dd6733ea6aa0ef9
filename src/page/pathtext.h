#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// A directory path ready for a bare file name to be appended: ends in exactly one separator.
QString fpath(const QString &fp);

// A path relative to the page's folder as a link: one whose first segment holds a colon
// ("javascript:alert(1)", "http:x") would read as an address with a scheme, so it gets a
// leading "./".
QString relativeLinkPath(const QString &relativePath);

// The link caption for a list entry: with short captions the file name without its directory and
// every extension ("/a/summer.2000.jpg" gives "summer"), otherwise the entry unchanged.
QString onlyname(const QString &ofn, bool shortCaptions);

// The entry that a link's bytes name, absolute and clean, and whether the link was relative to the
// page's folder; nothing for bytes that name no file: none at all, or a NUL byte, which ends a path
// wherever it is passed on.
struct LinkedEntry
{
    QString path;
    bool relative = false;
};
std::optional<LinkedEntry> linkedEntry(QByteArrayView bytes, const QString &pageFolder);
