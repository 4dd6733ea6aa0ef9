#pragma once

#include "desktopthumbnailers.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The files of one run of a thumbnailer.
struct ThumbnailerFiles
{
    QString folder;       // the run's own temporary folder, the owner's only
    QString input;        // the file, as the thumbnailer is given it
    QString outputFolder; // in folder: the only folder the thumbnailer may write to
    QString outputName;   // what it writes there
};

// Runs a desktop thumbnailer as file managers do, trusting it with nothing: no shell, no standard
// input, the environment's PATH, HOME, LANG, LC_* and XDG_* only, a keeper (ProcessKeeper) that
// ends all it started once it exits or its time is up, at most 1 GiB of address space, 64 MB a
// file and 64 MB in its output folder, and no more of them at once than there are cores. Where
// bubblewrap (bwrap) is installed and its sandbox starts on this machine, it runs there without
// network, with the system read only, a /tmp of its own, the input file readable and the output
// folder the only one it may write to; elsewhere it runs directly.
class ThumbnailerProcess
{
public:
    using Limits = DesktopThumbnailers::Limits;

    explicit ThumbnailerProcess(const Limits &limits);

    // The bytes the command wrote for files: nothing when it failed, ran out of time or room, or
    // left no regular file of at most 64 MB under the output's name.
    std::optional<QByteArray> run(const QStringList &command, const ThumbnailerFiles &files) const;

    // Whether bwrap's sandbox starts on this machine: asked once a run, of a program that does
    // nothing. In a chroot, in a container without user namespaces, or where the kernel or a
    // security module keeps them from unprivileged users, it does not.
    static bool sandboxStarts(const QString &bwrap);

    // Whether the sandbox was found not to start since this was last asked.
    static bool takeSandboxNotice();

private:
    // The bwrap to run; empty where there is none or its sandbox does not start here.
    QString sandbox() const;

    Limits m_limits;
};
