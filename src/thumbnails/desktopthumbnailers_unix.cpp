#include "desktopthumbnailers.h"

#include "thumbnailercommand.h"
#include "thumbnailerprocess.h"
#include "thumbnailerregistry.h"
#include "thumbnailmaker.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

DesktopThumbnailers::DesktopThumbnailers(const Limits &limits)
    : m_registry(std::make_unique<ThumbnailerRegistry>(ThumbnailerRegistry::desktopDataFolders()))
    , m_limits(limits)
{
}

DesktopThumbnailers::~DesktopThumbnailers() = default;

bool DesktopThumbnailers::canMake(const QMimeType &mime) const
{
    return m_registry->forType(mime) != nullptr;
}

QImage DesktopThumbnailers::make(const QString &path, const QByteArray &uri, const QMimeType &mime) const
{
    const Thumbnailer *thumbnailer = m_registry->forType(mime);
    // A folder of its own, the owner's only, that the thumbnailer may write to and nothing else.
    const QTemporaryDir outputFolder(QDir::tempPath() + QStringLiteral("/listweave-thumbnailer-XXXXXX"));
    if (!thumbnailer || !outputFolder.isValid())
        return QImage();
    const QString output = outputFolder.filePath(QStringLiteral("thumbnail.png"));
    const std::optional<QStringList> command = thumbnailerCommand(
        thumbnailer->exec, {QString::fromLatin1(uri), path, output, ThumbnailMaker::longestSide});
    if (!command)
        return QImage();
    std::optional<QByteArray> bytes = ThumbnailerProcess(m_limits)
                                          .run(*command, path, outputFolder.path(), output);
    if (!bytes)
        return QImage();
    // Whatever it wrote is decoded as any picture is, never trusted to be what it should.
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    return ThumbnailMaker::decode(&buffer);
}
