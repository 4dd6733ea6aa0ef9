#pragma once

#include "pagedocument.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The design's page: a centred title paragraph and a bordered table of links, in GB18030 with
// CR LF line ends. The writer and the reader share the page's lines (classicpageformat.h).
class ClassicPage
{
public:
    // The page's bytes as written into pageFolder, from which relative links lead. The document's
    // column text is a number (see PageDocument::cellsPerRow).
    static QByteArray render(const PageDocument &document, const QString &pageFolder);

    // Writes the page to fileName whole or not at all: an existing file of that name is replaced
    // only once the new page is complete. False, with a reason for the user in errorMessage, when
    // it could not.
    static bool write(const QString &fileName, const PageDocument &document, QString *errorMessage);

    // Whether bytes begin as this format's pages do.
    static bool recognises(QByteArrayView bytes);

    // The document a page in bytes was written from, read as Listweave wrote it in this version or
    // an earlier one; relative links are resolved against pageFolder. Nothing when the bytes were
    // changed beyond what the writer gives, with the reason for the user in whyNot. Sizes are the
    // usual point sizes for the page's size digits (see pointSizeForHtmlSize).
    static std::optional<PageDocument> read(QByteArrayView bytes, const QString &pageFolder, QString *whyNot);
};
