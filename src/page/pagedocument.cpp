#include "pagedocument.h"

#include <QCoreApplication>

QString translatedStartTitle()
{
    return QCoreApplication::translate("PageStyle", startTitle);
}

std::optional<qsizetype> PageDocument::cellsPerRow() const
{
    return entries.isEmpty() ? std::optional<qsizetype>(1) : cellsPerRowOf(columnText);
}
