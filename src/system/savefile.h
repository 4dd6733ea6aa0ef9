#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QIODevice>
#include <QString>

#include <memory>

// A file written whole or not at all: the bytes go to a new file beside the target (one without
// a name where the file system allows, so a program killed meanwhile leaves nothing behind), and
// only once every one of them is on disk does it take the target's name. A writable file in a folder
// where no file may be created is rewritten in place, the one way to replace it; on Linux its new
// bytes are held until commit, which reserves the disk space for all of them before it overwrites
// one, puts the old bytes back should a write fail all the same, and has failureReason say whether
// the old file is whole. Only a regular file, a missing name or a symbolic link to either is
// replaced; on Linux the name is held as decodeFileName holds names, so every byte of it is kept.
// Writes are not buffered: a failing write is seen at once.
class SaveFile : public QIODevice
{
    Q_DECLARE_TR_FUNCTIONS(SaveFile)

public:
    explicit SaveFile(const QString &fileName);
    ~SaveFile() override; // an uncommitted new file is removed

    bool open();
    // Whether open would rewrite fileName in place: a writable file in a folder where no file may
    // be created. Nothing should be written to it before the page is certain to be finished.
    static bool rewritesInPlace(const QString &fileName);
    // Puts the written bytes on disk and gives them the target's name; false when any write
    // failed or this fails, leaving the target as it was.
    bool commit();
    // Why open, a write or commit failed, found out for the user: which folder may not be
    // entered or written, a full disk, a name that is no regular file.
    QString failureReason() const;

protected:
    qint64 readData(char *, qint64) override { return -1; } // written only
    qint64 writeData(const char *data, qint64 size) override;

private:
    // The failures that both systems find, each said in the same words on both: the folder that
    // refuses a new file (shown as the user names it), the system's code of a failed write.
    enum class Failure { NoName, FolderInTheWay, NoFolder, ReadOnly, CreationRefused, DiskFull, WriteFailed };
    static QString failureText(Failure failure, const QString &folder = QString(), int error = 0);

    // The steps of commit, each system's own: whether a new file is open to be written; putting
    // its bytes on disk; closing it, recording a failure only where recordFailure says so; giving
    // it the target's name. Each records why it failed.
    bool hasNewFile() const;
    bool putBytesOnDisk();
    bool closeNewFile(bool recordFailure);
    bool takeTargetsName();

    class Private;
    std::unique_ptr<Private> d;
};
