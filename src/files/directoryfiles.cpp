/*
 * Sorts in place: "apple" before "Banana" ignoring case, and "Apple" before "apple" by code.
 */
#include "directoryfiles.h"

#include <algorithm>

void sortNames(QStringList &names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
}
