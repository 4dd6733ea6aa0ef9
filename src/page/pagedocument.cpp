#include "pagedocument.h"

std::optional<qsizetype> PageDocument::cellsPerRow() const
{
    return entries.isEmpty() ? std::optional<qsizetype>(1) : cellsPerRowOf(columnText);
}
