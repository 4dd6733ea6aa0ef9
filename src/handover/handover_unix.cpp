/*
 * Unix side of the hand-over, over a QLocalServer socket in the user's runtime folder. A joining
 * launch connects, writes its message, and waits for the one-byte answer. The listening window
 * feeds each connection's bytes to a HandOverReader of its own and emits pathsArrived once a
 * message is complete. It then answers and disconnects, or aborts a refused one.
 */
#include "handover.h"

#include "handovermessage.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

// Qt makes the runtime folder the user's own, mode 0700, when it has to create or mend it.
QString runtimeFile(const QString &name)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath(name);
}

QString socketPath()
{
    return runtimeFile(QStringLiteral("listweave-join"));
}

constexpr int timeoutMs = 5000;
constexpr char taken = '\1';

} // namespace

class HandOverServer::Listener : public QLocalServer
{
public:
    explicit Listener(HandOverServer *owner)
        : m_owner(owner)
    {
        // UserAccessOption lets only the user who made the socket connect to it.
        setSocketOptions(QLocalServer::UserAccessOption);
        connect(this, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *socket = nextPendingConnection())
                receive(socket);
        });
    }

private:
    // Reads one message, answers once its paths are handed on, and closes; anything else is dropped.
    void receive(QLocalSocket *socket)
    {
        // Shared so that the readyRead lambda, which lives as long as the socket, keeps the same
        // reader from chunk to chunk.
        auto reader = std::make_shared<HandOverReader>();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket, reader] {
            switch (reader->add(socket->readAll())) {
            case HandOverReader::Status::Incomplete:
                return;
            case HandOverReader::Status::Complete:
                emit m_owner->pathsArrived(reader->paths());
                // The answer goes only after pathsArrived has been emitted, so a launch that reads
                // it knows its paths were handed on.
                socket->write(&taken, 1);
                socket->disconnectFromServer();
                return;
            case HandOverReader::Status::Refused:
                socket->abort();
                return;
            }
        });
    }

    HandOverServer *m_owner;
};

HandOverServer::HandOverServer() = default;
HandOverServer::~HandOverServer() = default;

std::unique_ptr<HandOverServer> HandOverServer::listen()
{
    // Called in the session's turn: a socket that nobody answers at was left by a window that ended.
    QLocalSocket answering;
    answering.connectToServer(socketPath());
    // Someone answered: a window of the session listens already, so this one does not.
    if (answering.waitForConnected(timeoutMs))
        return nullptr;
    // Removes the socket file that an ended window left behind, since listen fails while it is
    // there.
    QLocalServer::removeServer(socketPath());
    std::unique_ptr<HandOverServer> server(new HandOverServer);
    server->m_listener = std::make_unique<Listener>(server.get());
    if (!server->m_listener->listen(socketPath()))
        return nullptr;
    return server;
}

bool handOverToWindow(const QByteArray &message)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(message);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(timeoutMs))
            return false;
    }
    // Handed over only when the window sends back the one answer byte within the timeout.
    return socket.waitForReadyRead(timeoutMs) && socket.read(1) == QByteArray(1, taken);
}

QString handOverLockFile()
{
    return runtimeFile(QStringLiteral("listweave-join.lock"));
}
