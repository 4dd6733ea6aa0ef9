#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Something outside the program that makes thumbnails of files Qt cannot decode, one file at a
// time: on Windows, the shell and the thumbnail handlers installed in it.
class ThumbnailSource
{
public:
    virtual ~ThumbnailSource() = default;

    // The thumbnail of the file at path, asked for at size; a null image when there is none. It
    // may take any time, and may be larger than asked.
    virtual QImage thumbnail(const QString &path, const QSize &size) const = 0;
};
