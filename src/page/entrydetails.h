#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QSize>
#include <QString>

// What a page can say about one list entry besides its path. Gathered from the file system by
// the thumbnails library; the page library only writes them.
struct EntryDetails
{
    // The broad kind of a file, which picks the icon a card shows without a thumbnail; each has
    // an icon of the same name in the page's assets.
    enum class Kind { File, Folder, Image, Audio, Video, Text, Archive };
    // Whether the file is there to be opened: a file that is there but cannot be read is not
    // called missing. A pipe, a terminal, a socket or a device is present but never read.
    enum class Presence { Present, Unreadable, Missing };

    QString kindText;         // the MIME type's description, as the MIME database words it
    qint64 size = -1;         // bytes; -1 when unknown or when the file is not a regular one
    QDateTime modified;       // invalid when unknown; in UTC, which the page converts fastest
    Presence presence = Presence::Missing;
    Kind kind = Kind::File;
    QByteArray thumbnail;     // an encoded image; empty: the card shows the kind's icon
    QByteArray thumbnailType; // its MIME type, e.g. "image/jpeg"
    QSize thumbnailSize;      // its size in pixels, twice the size it is shown at
};

// The name of a broad kind, as its icon is named.
QLatin1StringView kindName(EntryDetails::Kind kind);
