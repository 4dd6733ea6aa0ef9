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

    QString kindText;         // the MIME type's description, as the MIME database words it
    qint64 size = -1;         // bytes; -1 when unknown
    QDateTime modified;       // invalid when unknown; in UTC, which the page converts fastest
    bool readable = false;    // the file exists and can be read; otherwise the card says it is missing
    Kind kind = Kind::File;
    QByteArray thumbnail;     // an encoded image; empty: the card shows the kind's icon
    QByteArray thumbnailType; // its MIME type, e.g. "image/jpeg"
    QSize thumbnailSize;      // its size in pixels, twice the size it is shown at
};

// The name of a broad kind, as its icon is named.
QLatin1StringView kindName(EntryDetails::Kind kind);
