#include "shellthumbnailsource.h"

#include "boundedthumbnails.h"

#include "system/widepath.h"

#include <windows.h>

#include <shobjidl.h>

namespace {

// The bitmap's pixels, when there are no more of them than a decoded picture may have.
QImage imageOf(HBITMAP bitmap)
{
    BITMAP info;
    if (GetObjectW(bitmap, sizeof info, &info) != sizeof info
        || !BoundedThumbnails::admits(QSize(info.bmWidth, std::abs(info.bmHeight))))
        return QImage();
    return QImage::fromHBITMAP(bitmap);
}

QImage askShell(const QString &path, const QSize &size)
{
    IShellItemImageFactory *factory = nullptr;
    if (FAILED(SHCreateItemFromParsingName(widePath(path).c_str(), nullptr, IID_PPV_ARGS(&factory))))
        return QImage();
    HBITMAP bitmap = nullptr;
    const HRESULT made = factory->GetImage(SIZE{size.width(), size.height()}, SIIGBF_THUMBNAILONLY, &bitmap);
    factory->Release();
    if (FAILED(made) || !bitmap)
        return QImage();
    QImage image = imageOf(bitmap);
    DeleteObject(bitmap);
    return image;
}

} // namespace

// Each call runs on a thread of its own, which joins COM for that call alone.
QImage ShellThumbnailSource::thumbnail(const QString &path, const QSize &size) const
{
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)))
        return QImage();
    QImage image = askShell(path, size);
    CoUninitialize();
    return image;
}
