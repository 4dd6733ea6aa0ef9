#pragma once

#include "thumbnailsource.h"

// The Windows shell's thumbnails, as Explorer shows them: only thumbnails, never an icon in their
// place, from the thumbnail handlers installed for each kind of file.
class ShellThumbnailSource : public ThumbnailSource
{
public:
    QImage thumbnail(const QString &path, const QSize &size) const override;
};
