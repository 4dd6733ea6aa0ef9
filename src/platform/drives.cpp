/*
 * Maps paths to volumes and keeps a current directory for each volume. Every directory set is
 * recorded, so a volume returns to where it was left.
 */
#include "drives.h"

#include "files/directoryfiles.h"
#include "system/localpaths.h"

#include <QDir>

Drives::Drives(QList<Volume> volumes)
    : m_volumes(std::move(volumes))
{
}

int Drives::volumeOf(const QString &path) const
{
    // Compared in Qt's form, where "/" separates and a root ends in one.
    const QString directory = QDir::cleanPath(path) + QLatin1Char('/');
    int best = -1;
    for (int i = 0; i < m_volumes.size(); ++i) {
        const QString root = QDir::fromNativeSeparators(m_volumes.at(i).root);
        // The longest matching root wins, so "/media/x/y" picks "/media/x/" over "/".
        if (directory.startsWith(root, localPathCase) && (best < 0 || root.size() > m_volumes.at(best).root.size()))
            best = i;
    }
    return best;
}

QString Drives::currentDirectoryOf(int volume) const
{
    if (m_currentDirectories.contains(volume))
        return m_currentDirectories.value(volume);
    const QString processDirectory = processCurrentDirectory();
    // For a volume not yet set: the process's directory if it lies there, otherwise the volume's
    // starting directory.
    return volumeOf(processDirectory) == volume ? processDirectory : startingDirectoryOf(m_volumes.at(volume).root);
}

bool Drives::setCurrentDirectory(const QString &path)
{
    if (!setProcessCurrentDirectory(path))
        return false;
    const int volume = volumeOf(path);
    // Only a path on a known volume is remembered.
    if (volume >= 0)
        m_currentDirectories.insert(volume, QDir::toNativeSeparators(QDir::cleanPath(path)));
    return true;
}
