#pragma once

#include "entrydetails.h"
#include "pagedocument.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// The modern page: one self-contained UTF-8 HTML5 file with a card for each entry, search, sort
// and a count, and the document it was made from in a JSON block that its reader takes back. Its
// content security policy lets the browser apply and run only the page's own style and script.
// The writer and the reader share the page's marks and settings keys (modernpageformat.h).
class ModernPage
{
public:
    // The page's bytes as written into pageFolder. details[i] belongs to document.entries[i]; an
    // entry without details gets a card with its link and a plain icon. The document's column
    // text is a number (see PageDocument::cellsPerRow).
    static QByteArray render(const PageDocument &document, const EntryDetailsList &details,
                             const QString &pageFolder);

    // Writes the page to fileName whole or not at all, as ClassicPage::write does; false, with a
    // reason for the user in errorMessage, when it could not. Details still being gathered are
    // written as they arrive; when they never will, the page is given up, and errorMessage is
    // left as it was.
    static bool write(const QString &fileName, const PageDocument &document, const ArrivingDetails &details,
                      QString *errorMessage);

    // Whether bytes begin as this format's pages do.
    static bool recognises(QByteArrayView bytes);

    // The document a page in bytes was written from, in this version or an earlier one; relative
    // entries are resolved against pageFolder. Nothing when the bytes are not such a page or were
    // damaged, with the reason for the user in whyNot.
    static std::optional<PageDocument> read(QByteArrayView bytes, const QString &pageFolder, QString *whyNot);

    // read in two steps, for a reader of a large file that need not keep the cards while it reads
    // the settings: where they lie in bytes, once the page around them is checked, and the
    // document they hold.
    struct SettingsSpan
    {
        qsizetype start;
        qsizetype size;
    };
    static std::optional<SettingsSpan> findSettings(QByteArrayView bytes, QString *whyNot);
    // findSettings for a reader of a large file in pieces, which keeps nothing before the settings:
    // whether a piece before them holds a comment (ModernPageFormat::commentStart), which only
    // someone else leaves, and where the settings lie in the page from their start mark
    // (ModernPageFormat::settingsStart) on, given whether the page before the mark held one.
    static bool holdsComment(QByteArrayView bytes);
    static std::optional<SettingsSpan> findSettingsFrom(QByteArrayView fromStart, bool commentBefore,
                                                        QString *whyNot);
    static std::optional<PageDocument> readSettings(QByteArrayView json, const QString &pageFolder, QString *whyNot);
};
