#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <chrono>
#include <memory>

class QMimeType;
class ThumbnailerRegistry;

// Thumbnails of the files Qt cannot decode (videos, documents, fonts), made by the thumbnailers
// the desktop has installed for their MIME types, as file managers make them. On Windows, the
// shell's thumbnail handlers for their kinds, as Explorer shows them.
class DesktopThumbnailers
{
public:
    struct Limits
    {
        // One thumbnailer's, then it is killed (on Windows, no longer waited for).
        std::chrono::milliseconds time{std::chrono::seconds(20)};
        bool sandboxed = true; // in bwrap, where it is installed and its sandbox starts
        QString sandbox;       // the bwrap to run; empty: the one installed
    };

    // The thumbnailers installed now.
    explicit DesktopThumbnailers(const Limits &limits);
    ~DesktopThumbnailers();
    Q_DISABLE_COPY_MOVE(DesktopThumbnailers)

    // Whether a thumbnailer is installed for mime.
    bool canMake(const QMimeType &mime) const;

    // The thumbnail of the file at path, fitting ThumbnailMaker::longestSide, decoded within the
    // budget of any picture; a null image when its thumbnailer failed or gave no sane picture.
    QImage make(const QString &path, const QByteArray &uri, const QMimeType &mime) const;

    // Whether bwrap's sandbox could not start on this machine, so that thumbnailers ran without
    // it; true once a run at most, for the user to be told.
    static bool takeSandboxNotice();

private:
    std::unique_ptr<ThumbnailerRegistry> m_registry;
    Limits m_limits;
};
