#pragma once

#include "desktopthumbnailers.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Runs a desktop thumbnailer as file managers do, trusting it with nothing: no standard input, a
// session and process group of its own that is killed whole once its time is up, at most 1 GiB
// of address space and 64 MB a file, and no more of them at once than there are cores. Where
// bubblewrap (bwrap) is installed, it runs in a sandbox without network, with the system read
// only, a /tmp of its own, the input file readable and the output's folder the only one it may
// write to.
class ThumbnailerProcess
{
public:
    using Limits = DesktopThumbnailers::Limits;

    explicit ThumbnailerProcess(const Limits &limits);

    // The bytes the command wrote to output, a path in outputFolder, for input; nothing when it
    // failed, ran out of time, or wrote more than a thumbnail could need.
    std::optional<QByteArray> run(const QStringList &command, const QString &input, const QString &outputFolder,
                                  const QString &output) const;

private:
    // bwrap's arguments that put the command in its sandbox, before the command itself.
    static QStringList sandboxArguments(const QString &program, const QString &input, const QString &outputFolder);

    Limits m_limits;
};
