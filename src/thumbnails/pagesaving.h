#pragma once

#include "entrydetailsgatherer.h"
#include "page/pagecontent.h"

#include <QString>

#include <atomic>

// Writing a page in either format, for the window and the command line alike. The modern page
// first gathers what it shows of every entry (kind, size, date, thumbnail), which takes a while
// for many photos; cancel stops that, and nothing is written then.
enum class SaveOutcome { Written, Cancelled, Failed };

SaveOutcome writePageAs(PageFormat format, LinkStyle links, const QString &fileName, const PageContent &content,
                        QString *errorMessage, const std::atomic<bool> *cancel = nullptr,
                        const EntryDetailsGatherer::Progress &progress = {});
