#include "handover.h"

#include "handovermessage.h"

#include <QLockFile>

WindowJoin joinWindow(const QStringList &absolutePaths)
{
    QLockFile turn(handOverLockFile());
    // A launch that holds the turn for this long has hung; the others go on without it.
    turn.setStaleLockTime(30000);
    const bool ownTurn = turn.tryLock(30000);
    const QByteArray message = HandOverMessage::encode(absolutePaths);
    if (!absolutePaths.isEmpty() && !message.isEmpty() && handOverToWindow(message))
        return {true, nullptr};
    // Nobody took them: this launch's window listens, before the next launch takes its turn.
    return {false, ownTurn ? HandOverServer::listen() : nullptr};
}

#include "moc_handover.cpp"
