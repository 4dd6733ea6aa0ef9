#include "cachefolder.h"

#include <QRandomGenerator>

QByteArray CacheFolder::temporaryName()
{
    return "listweave-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
}

std::optional<QByteArray> CacheFolder::readWhole(QFile *file, qint64 size, qint64 limit)
{
    if (size > limit)
        return std::nullopt;
    // A byte more than it had, to see that it has not grown since.
    const QByteArray bytes = file->read(size + 1);
    if (bytes.size() > size)
        return std::nullopt;
    return bytes;
}

bool CacheFolder::isOpen() const
{
    return m_held != nullptr;
}
