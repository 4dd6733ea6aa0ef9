#pragma once

#include <QString>

// A directory path ready for a bare file name to be appended: ends in exactly one separator.
QString fpath(const QString &fp);

// A path relative to the page's folder as a link: one whose first segment holds a colon
// ("javascript:alert(1)", "http:x") would read as an address with a scheme, so it gets a
// leading "./".
QString relativeLinkPath(const QString &relativePath);

// The link caption for a list entry: with short captions the file name without its directory and
// every extension ("/a/summer.2000.jpg" gives "summer"), otherwise the entry unchanged.
QString onlyname(const QString &ofn, bool shortCaptions);
