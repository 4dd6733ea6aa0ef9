/*
 * Builds and reads the hand-over message. encode checks every path and writes each one as UTF-16
 * units with a closing zero, after a header of magic and body size. decode accepts only a whole
 * message of exactly the announced size and splits it at the zeros, checking each path again.
 * HandOverReader gathers chunks, reads the size as soon as the header is in, and refuses at once
 * anything too large, overlong or malformed.
 */
#include "handovermessage.h"

#include <QDir>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr char magic[] = {'L', 'W', 'J', '1'};
constexpr qsizetype headerSize = sizeof magic + sizeof(quint32);

bool isPathToHandOver(const QString &path)
{
    // A zero unit inside a path would split it in two when read, since zero ends each path.
    return !path.isEmpty() && !path.contains(QChar(0)) && QDir::isAbsolutePath(path);
}

// The size of the whole message that header begins; nothing when it begins none.
std::optional<qsizetype> messageSize(const QByteArray &header)
{
    if (header.size() < headerSize || !header.startsWith(QByteArrayView(magic, sizeof magic)))
        return std::nullopt;
    // A size field of 10, for example, gives a whole message of 8 + 10 = 18 bytes.
    const qsizetype size = headerSize + qFromLittleEndian<quint32>(header.constData() + sizeof magic);
    if (size > HandOverMessage::maximumSize)
        return std::nullopt;
    return size;
}

} // namespace

QByteArray HandOverMessage::encode(const QStringList &paths)
{
    if (paths.isEmpty() || !std::all_of(paths.cbegin(), paths.cend(), isPathToHandOver))
        return {};
    QByteArray body;
    for (const QString &path : paths) {
        for (const QChar unit : path + QChar(0)) {
            char bytes[2];
            qToLittleEndian<quint16>(unit.unicode(), bytes);
            body.append(bytes, 2);
        }
        // Checked after each path, so a long list stops as soon as it passes maximumSize.
        if (body.size() + headerSize > maximumSize)
            return {};
    }
    char size[sizeof(quint32)];
    qToLittleEndian<quint32>(quint32(body.size()), size);
    return QByteArray(magic, sizeof magic) + QByteArray(size, sizeof size) + body;
}

std::optional<QStringList> HandOverMessage::decode(const QByteArray &message)
{
    const std::optional<qsizetype> size = messageSize(message);
    // An odd body size cannot hold whole UTF-16 units.
    if (!size || *size != message.size() || (message.size() - headerSize) % 2 != 0)
        return std::nullopt;
    QStringList paths;
    QString path;
    for (qsizetype i = headerSize; i < message.size(); i += 2) {
        const QChar unit(qFromLittleEndian<quint16>(message.constData() + i));
        if (!unit.isNull()) {
            path.append(unit);
            continue;
        }
        if (!isPathToHandOver(path))
            return std::nullopt;
        paths.append(path);
        path.clear();
    }
    // A path left without its ending zero, or no path at all.
    if (!path.isEmpty() || paths.isEmpty())
        return std::nullopt;
    return paths;
}

HandOverReader::Status HandOverReader::add(const QByteArray &bytes)
{
    if (m_status != Status::Incomplete)
        return m_status = Status::Refused; // nothing may follow a message
    m_bytes.append(bytes);
    // Fewer than eight bytes cannot yet show the size.
    if (m_bytes.size() < headerSize)
        return m_status;
    const std::optional<qsizetype> size = messageSize(m_bytes);
    // More bytes than the header announces means something followed the message in the same chunk.
    if (!size || m_bytes.size() > *size)
        return m_status = Status::Refused;
    if (m_bytes.size() < *size)
        return m_status;
    const std::optional<QStringList> paths = HandOverMessage::decode(m_bytes);
    m_bytes.clear();
    if (!paths)
        return m_status = Status::Refused;
    m_paths = *paths;
    return m_status = Status::Complete;
}
