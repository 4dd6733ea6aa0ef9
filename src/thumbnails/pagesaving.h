#pragma once

#include "entrydetailsgatherer.h"
#include "page/pagecontent.h"

#include <QList>
#include <QString>

#include <atomic>

enum class SaveOutcome { Written, Cancelled, Failed };

// An entry of a modern page that is gone, or there but unreadable: its card says so.
struct UnusableEntry
{
    QString path;
    EntryDetails::Presence presence;
};

// Writing a page in either format, for the window and the command line alike. The modern page
// first gathers what it shows of every entry (kind, size, date, thumbnail), which takes a while
// for many photos; cancel stops that, and nothing is written then. unusable, when given, receives
// the modern page's entries that cannot be opened.
SaveOutcome writePageAs(PageFormat format, LinkStyle links, const QString &fileName, const PageContent &content,
                        QString *errorMessage, const std::atomic<bool> *cancel = nullptr,
                        const EntryDetailsGatherer::Progress &progress = {},
                        QList<UnusableEntry> *unusable = nullptr);
