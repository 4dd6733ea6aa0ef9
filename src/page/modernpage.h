#pragma once

#include "entrydetails.h"
#include "pagecontent.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Everything the modern page is made of. details[i] belongs to content.entries[i]; an entry
// without details gets a card with its link and a plain icon.
struct ModernPageRequest
{
    PageContent content; // content.linkBase is not read: links lead from the page's own folder
    QList<EntryDetails> details;
    LinkStyle links = LinkStyle::Automatic;
};

// Writes the modern page: one self-contained UTF-8 HTML5 file with a card for each entry, search,
// sort and a count, and the settings it was made from in a JSON block that a reader can take back.
// Its content security policy lets the browser apply and run only the page's own style and script.
class ModernPage
{
public:
    // The page's bytes as written into pageFolder.
    static QByteArray render(const ModernPageRequest &request, const QString &pageFolder);

    // Writes the page to fileName whole or not at all, as PageWriter::write does; false, with a
    // reason for the user in errorMessage, when it could not.
    static bool write(const QString &fileName, const ModernPageRequest &request, QString *errorMessage);
};
