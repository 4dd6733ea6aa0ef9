#include "entrydetails.h"

QLatin1StringView kindName(EntryDetails::Kind kind)
{
    switch (kind) {
    case EntryDetails::Kind::Folder:
        return QLatin1StringView("folder");
    case EntryDetails::Kind::Image:
        return QLatin1StringView("image");
    case EntryDetails::Kind::Audio:
        return QLatin1StringView("audio");
    case EntryDetails::Kind::Video:
        return QLatin1StringView("video");
    case EntryDetails::Kind::Text:
        return QLatin1StringView("text");
    case EntryDetails::Kind::Archive:
        return QLatin1StringView("archive");
    case EntryDetails::Kind::File:
        break;
    }
    return QLatin1StringView("file");
}
