/*
 * Gives the translated start title, the first page a run shows, and a document's row width.
 */
#include "pagedocument.h"

#include <QCoreApplication>

QString translatedStartTitle()
{
    return QCoreApplication::translate("PageStyle", startTitle);
}

PageDocument startDocument()
{
    PageDocument document;
    // The default PageStyle holds the untranslated source title, so it is replaced here.
    document.style.titleText = translatedStartTitle();
    return document;
}

std::optional<qsizetype> PageDocument::cellsPerRow() const
{
    return entries.isEmpty() ? std::optional<qsizetype>(1) : cellsPerRowOf(columnText);
}
