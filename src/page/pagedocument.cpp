#include "pagedocument.h"

#include <QCoreApplication>

QString translatedStartTitle()
{
    return QCoreApplication::translate("PageStyle", startTitle);
}

bool PageStyle::hasStartColoursAndFonts() const
{
    const PageStyle start;
    return pageBackground == start.pageBackground && titleColour == start.titleColour
           && tableBackground == start.tableBackground && borderColour == start.borderColour
           && cellColour == start.cellColour && titleFace == start.titleFace && titleSize == start.titleSize
           && cellFace == start.cellFace && cellSize == start.cellSize;
}

std::optional<qsizetype> PageDocument::cellsPerRow() const
{
    return entries.isEmpty() ? std::optional<qsizetype>(1) : cellsPerRowOf(columnText);
}
