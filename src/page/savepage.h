#pragma once

#include "pagebytes.h"

#include <QString>

#include <functional>

// Writes a page that render streams into PageBytes to fileName, whole or not at all: an existing
// file of that name is replaced only once the new page is complete. On failure errorMessage gets
// the file's path and a reason for the user. A render that returns false gives the page up:
// nothing is written, and nothing is said.
bool savePage(const QString &fileName, const char *encoding, QString *errorMessage,
              const std::function<bool(PageBytes &)> &render);
