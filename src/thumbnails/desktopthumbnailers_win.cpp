#include "desktopthumbnailers.h"

// Windows has no thumbnailers of the desktop's to run: the cache's thumbnails are all there is.
class ThumbnailerRegistry
{
};

DesktopThumbnailers::DesktopThumbnailers(const Limits &limits)
    : m_limits(limits)
{
}

DesktopThumbnailers::~DesktopThumbnailers() = default;

bool DesktopThumbnailers::canMake(const QMimeType &) const
{
    return false;
}

QImage DesktopThumbnailers::make(const QString &, const QByteArray &, const QMimeType &) const
{
    return QImage();
}

bool DesktopThumbnailers::takeSandboxNotice()
{
    return false;
}
