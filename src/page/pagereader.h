#pragma once

#include "pagedocument.h"

#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <optional>

// The document a page in bytes was written from, in either format, as Listweave wrote it in this
// version or an earlier one; relative links are resolved against pageFolder. Nothing when the
// bytes are not such a page or were changed beyond what the writer gives, with the reason for the
// user in whyNot.
std::optional<PageDocument> readPage(QByteArrayView bytes, const QString &pageFolder, QString *whyNot);

// The same for a page file; the reason names the file.
std::optional<PageDocument> readPageFile(const QString &fileName, QString *whyNot);

// The same for a page file opened already, pageSize bytes long when it was opened, in pageFolder;
// a page that ends before that while it is read is refused. The reason does not name the file.
std::optional<PageDocument> readOpenedPageFile(QFile &file, qint64 pageSize, const QString &pageFolder,
                                               QString *reason);
