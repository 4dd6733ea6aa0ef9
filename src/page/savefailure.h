#pragma once

#include <QSaveFile>
#include <QString>

// The message for a page that could not be saved to fileName: the file's native path and why,
// found from the file system as it is after the failure. attemptedSize is how many bytes were
// handed to file before it failed.
QString saveFailureMessage(const QString &fileName, qsizetype attemptedSize, const QSaveFile &file);
