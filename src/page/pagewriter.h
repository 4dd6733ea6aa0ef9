#pragma once

#include "pagecontent.h"

#include <QByteArray>
#include <QString>

// Writes the HTML page: a centred title paragraph and a bordered table of links, in GB18030
// with CR LF line ends.
class PageWriter
{
public:
    enum class Result { Written, FileError };

    static QByteArray render(const PageContent &content);

    // Writes the page to fileName whole or not at all: an existing file of that name is replaced
    // only once the new page is complete. On failure errorMessage gets a reason for the user.
    static Result write(const QString &fileName, const PageContent &content, QString *errorMessage);
};
