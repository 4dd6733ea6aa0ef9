#pragma once

#include "page/pagedocument.h"
#include "thumbnails/entrydetailsgatherer.h"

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

// Writes the document to fileName in its format, for the window and the command line alike. The
// modern page gathers what it shows of every entry (kind, size, date, thumbnail), which takes a
// while for many photos, and writes each card once its entry's details are there; cancel stops
// that, and nothing is written then. unusable, when given, receives the modern page's entries
// that cannot be opened. A column text that is not a number is refused before anything is
// gathered or written.
SaveOutcome writePage(const QString &fileName, const PageDocument &document, QString *errorMessage,
                      const std::atomic<bool> *cancel = nullptr, const EntryDetailsGatherer::Progress &progress = {},
                      QList<UnusableEntry> *unusable = nullptr);

// The same for a document whose entries, all of them and in order, were handed to gathering as
// they were found: the command line has their details gathered while it walks the folders.
SaveOutcome writePage(const QString &fileName, const PageDocument &document, EntryDetailsGatherer &gathering,
                      QString *errorMessage, QList<UnusableEntry> *unusable = nullptr);
