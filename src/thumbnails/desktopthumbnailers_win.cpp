#include "desktopthumbnailers.h"

#include "boundedthumbnails.h"
#include "shellthumbnailsource.h"

#include <QHash>
#include <QMimeType>
#include <QMutex>

#include <windows.h>

#include <algorithm>

namespace {

// The shell extension that makes thumbnails (IThumbnailProvider), as file kinds register it.
const QString thumbnailHandler = QStringLiteral("\\ShellEx\\{e357fccd-a995-4576-b01f-234630154e96}");

bool classKeyExists(const QString &key)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, reinterpret_cast<const wchar_t *>(key.utf16()), 0, KEY_QUERY_VALUE, &opened)
        != ERROR_SUCCESS)
        return false;
    RegCloseKey(opened);
    return true;
}

// The text a value of HKEY_CLASSES_ROOT\key holds; empty when there is none.
QString classValue(const QString &key, const wchar_t *name)
{
    wchar_t text[256];
    DWORD bytes = sizeof text;
    if (RegGetValueW(HKEY_CLASSES_ROOT, reinterpret_cast<const wchar_t *>(key.utf16()), name, RRF_RT_REG_SZ,
                     nullptr, text, &bytes)
        != ERROR_SUCCESS)
        return QString();
    return QString::fromWCharArray(text);
}

// Whether a thumbnail handler is registered for files named with suffix, where Explorer looks
// for one: under the suffix, its program's class, or the associations of the suffix or of its
// kind (image, video, ...).
bool hasThumbnailHandler(const QString &suffix)
{
    const QString extension = QLatin1Char('.') + suffix;
    const QString associations = QStringLiteral("SystemFileAssociations\\");
    QStringList keys = {extension, associations + extension};
    if (const QString program = classValue(extension, nullptr); !program.isEmpty())
        keys << program;
    if (const QString perceived = classValue(extension, L"PerceivedType"); !perceived.isEmpty())
        keys << associations + perceived;
    return std::any_of(keys.cbegin(), keys.cend(),
                       [](const QString &key) { return classKeyExists(key + thumbnailHandler); });
}

} // namespace

// On Windows the shell's thumbnail handlers stand in for the desktop's thumbnailers: which kinds
// have one is looked up once a kind, and each thumbnail is asked for within the same time limit.
class ThumbnailerRegistry
{
public:
    explicit ThumbnailerRegistry(std::chrono::milliseconds limit)
        : shell(std::make_shared<ShellThumbnailSource>(), limit)
    {
    }

    bool hasHandler(const QMimeType &mime)
    {
        const QMutexLocker locker(&lock);
        const auto known = handled.constFind(mime.name());
        if (known != handled.cend())
            return *known;
        const QStringList suffixes = mime.suffixes();
        const bool found = std::any_of(suffixes.cbegin(), suffixes.cend(), hasThumbnailHandler);
        handled.insert(mime.name(), found);
        return found;
    }

    const BoundedThumbnails shell;

private:
    QMutex lock;
    QHash<QString, bool> handled; // by MIME type
};

DesktopThumbnailers::DesktopThumbnailers(const Limits &limits)
    : m_registry(std::make_unique<ThumbnailerRegistry>(limits.time))
    , m_limits(limits)
{
}

DesktopThumbnailers::~DesktopThumbnailers() = default;

bool DesktopThumbnailers::canMake(const QMimeType &mime) const
{
    return m_registry->hasHandler(mime);
}

QImage DesktopThumbnailers::make(const QString &path, const QByteArray &, const QMimeType &) const
{
    return m_registry->shell.make(path);
}

bool DesktopThumbnailers::takeSandboxNotice()
{
    return false;
}
