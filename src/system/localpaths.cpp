/*
 * Maps entries named through a linked page folder onto its real folder.
 */
#include "system/localpaths.h"

#include <QDir>

const qsizetype longestLinkBytes = 5 * longestPathBytes + 3 * (longestPathBytes / 2);

QStringList PageFolder::seen(const QStringList &entries) const
{
    if (named.isEmpty())
        return entries;
    const QString prefix = named + QDir::separator();
    QStringList seen = entries;
    for (QString &entry : seen) {
        // With named /a and real /b, "/a/x" becomes "/b/x", while "/ab/x" stays as it is.
        if (entry.startsWith(prefix, localPathCase))
            entry.replace(0, named.size(), real);
    }
    return seen;
}
