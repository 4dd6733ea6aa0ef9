#include "pagedocument.h"

std::optional<qsizetype> PageDocument::cellsPerRow() const
{
    if (entries.isEmpty())
        return 1;
    const std::optional<double> columns = parseColumnNumber(columnText);
    if (!columns)
        return std::nullopt;
    return ::cellsPerRow(*columns);
}
