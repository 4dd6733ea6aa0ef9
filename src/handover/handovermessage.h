#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

// The message that a launch joining an open window sends it: the launch's absolute paths, in
// order. A header of four bytes "LWJ1" and the body's size (32 bits, little-endian), then each
// path in UTF-16 (little-endian) ended by a zero unit. Anything else is not a message.
namespace HandOverMessage {

// Header and body together; a larger message is refused before it is read.
constexpr qsizetype maximumSize = 8 * 1024 * 1024;

// The message of paths; empty when they cannot be one (none, one empty, relative or holding a
// zero unit, or too many for maximumSize).
QByteArray encode(const QStringList &paths);

// The paths of a whole message; nothing when it is not one.
std::optional<QStringList> decode(const QByteArray &message);

} // namespace HandOverMessage

// Gathers one message as its bytes arrive, and refuses it as soon as they show it is not one.
class HandOverReader
{
public:
    enum class Status { Incomplete, Complete, Refused };

    Status add(const QByteArray &bytes);
    // The paths of the message, once it is complete.
    QStringList paths() const { return m_paths; }

private:
    QByteArray m_bytes;
    QStringList m_paths;
    Status m_status = Status::Incomplete;
};
