#include "desktopthumbnailers.h"

#include "thumbnailercommand.h"
#include "thumbnailerprocess.h"
#include "thumbnailerregistry.h"
#include "thumbnailmaker.h"

#include "system/filenamebytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// The name a thumbnailer is given the file at path by: the path itself, unless it holds bytes that
// are not UTF-8, which an argument made of text cannot carry; then a link to it in folder, under a
// neutral name with the file's suffix. Empty when the link cannot be made.
QString inputName(const QString &path, const QTemporaryDir &folder)
{
    const QByteArray bytes = encodeFileName(path);
    if (bytes == QFile::encodeName(path))
        return path;
    const QString suffix = QFileInfo(path).suffix();
    QString link = folder.filePath(QStringLiteral("input"));
    if (!suffix.isEmpty() && encodeFileName(suffix) == QFile::encodeName(suffix))
        link += QLatin1Char('.') + suffix;
    return ::symlink(bytes.constData(), QFile::encodeName(link).constData()) == 0 ? link : QString();
}

} // namespace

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
    // A folder of its own, the owner's only, holding the one folder the thumbnailer may write to.
    const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/listweave-thumbnailer-XXXXXX"));
    if (!thumbnailer || !folder.isValid())
        return QImage();
    const ThumbnailerFiles files = {folder.path(), inputName(path, folder), folder.filePath(QStringLiteral("output")),
                                    QStringLiteral("thumbnail.png")};
    if (files.input.isEmpty() || !QDir().mkdir(files.outputFolder))
        return QImage();
    const std::optional<QStringList> command =
        thumbnailerCommand(thumbnailer->exec, {QString::fromLatin1(uri), files.input,
                                               files.outputFolder + QLatin1Char('/') + files.outputName,
                                               ThumbnailMaker::longestSide});
    if (!command)
        return QImage();
    std::optional<QByteArray> bytes = ThumbnailerProcess(m_limits).run(*command, files);
    if (!bytes)
        return QImage();
    // Whatever it wrote is decoded as any picture is, never trusted to be what it should.
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    return ThumbnailMaker::decode(&buffer);
}

bool DesktopThumbnailers::takeSandboxNotice()
{
    return ThumbnailerProcess::takeSandboxNotice();
}
