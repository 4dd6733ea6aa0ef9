#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <chrono>
#include <sys/types.h>

// Runs a program that is trusted with nothing, and keeps what it starts from outliving it. It is
// forked (not through QProcess, whose child must become the program at once) as a keeper, in a
// session of its own and the subreaper of all below it, so that a child which leaves its process
// group or outlives its parent still comes back to it; the program is the keeper's own child. The
// keeper kills every process left once the program exits, once its time is up, once the folder
// the program may write to holds more than its cap, or once it is sent SIGTERM (by the kernel
// when Listweave itself ends; the keeper then removes the program's folder too); then it exits
// with the program's exit code (127 where it was killed or ended).
class ProcessKeeper
{
public:
    struct Limits
    {
        qint64 addressSpace; // the program's, and each process's it starts
        qint64 largestFile;  // a file's; and what the writable folder holds in all
    };

    // folder: the program's temporary folder, which the keeper removes when Listweave has gone
    // before it; writable: the folder in it that the program writes to.
    ProcessKeeper(const QByteArray &folder, const QByteArray &writable, const Limits &limits);

    // Runs program with arguments and environment ("NAME=value" each), with no shell and standard
    // input, output and error on /dev/null. Whether it exited with 0 within time; past time it is
    // ended with all it started.
    bool run(const QByteArray &program, const QByteArrayList &arguments, const QByteArrayList &environment,
             std::chrono::milliseconds time) const;

private:
    // In the forked child, with system calls only: never returns.
    [[noreturn]] void keep(const char *path, char *const *arguments, char *const *environment,
                           int nullDevice) const;

    // Whether the writable folder holds more than its cap, which a keeper looks at now and then.
    bool holdsTooMuch() const;

    QByteArray m_folder;
    QByteArray m_writable;
    Limits m_limits;
    pid_t m_listweave;
};
