#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

// The window that launches with --join share for this user session: the first such launch listens
// for the paths of the later ones, which hand them over and end. On Linux a local socket in the
// user's runtime folder; on Windows a named pipe that only the user may open, in the user's session.
class HandOverServer : public QObject
{
    Q_OBJECT

public:
    // Listens for this session's launches; nothing when it cannot.
    static std::unique_ptr<HandOverServer> listen();
    ~HandOverServer() override;

signals:
    // The paths of one launch, in its order; launches arrive in the order they handed over.
    void pathsArrived(const QStringList &paths);

private:
    HandOverServer();

    class Listener; // this system's side
    std::unique_ptr<Listener> m_listener;
};

// What a launch with --join does before it opens a window.
struct WindowJoin
{
    bool handedOver = false; // the window open for the session took the paths: nothing more to do
    std::unique_ptr<HandOverServer> server; // else the window about to open listens, when it can
};

// Hands absolutePaths to the window open for this session, or makes the window about to open
// the one that later launches join. Launches take turns, so their paths arrive in order.
WindowJoin joinWindow(const QStringList &absolutePaths);

// Sends the message to the window open for this session; whether it took it.
bool handOverToWindow(const QByteArray &message);
// The file whose lock gives launches of this session their turns.
QString handOverLockFile();
