#pragma once

#include <QHash>
#include <QList>
#include <QCoreApplication>
#include <QString>

// The volumes a user browses, each with the current directory it keeps for the run: the
// process's current directory for the volume that holds it, the volume's root for the others.
class Drives
{
    Q_DECLARE_TR_FUNCTIONS(Drives)

public:
    struct Volume
    {
        QString root;  // ends in a separator; plays the part of a drive root
        QString label; // what the drive list shows
    };

    explicit Drives(QList<Volume> volumes);
    // Linux: the root file system first, then the volumes mounted at or under /media, /run/media
    // and /mnt. Windows: the drives, as "c: [label]".
    static Drives forThisSystem();

    const QList<Volume> &volumes() const { return m_volumes; }
    // The volume whose root holds path (the longest matching root); -1 when none does.
    int volumeOf(const QString &path) const;
    QString currentDirectoryOf(int volume) const;
    // Makes path the process's current directory and the current directory of its volume.
    bool setCurrentDirectory(const QString &path);

private:
    // The directory a volume opens on before the program has been there: its root, or on Windows
    // the current directory that the process keeps for each drive.
    static QString startingDirectoryOf(const QString &root);

    QList<Volume> m_volumes;
    QHash<int, QString> m_currentDirectories;
};
