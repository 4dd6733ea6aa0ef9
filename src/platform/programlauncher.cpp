/*
 * Checks for ordinary files and starts programs through Qt, leaving each started process running
 * on its own.
 */
#include "programlauncher.h"

#include <QFileInfo>
#include <QProcess>

bool ProcessLauncher::isOrdinaryFile(const QString &path) const
{
    const QFileInfo info(path);
    return info.isFile() && !info.isHidden();
}

bool ProcessLauncher::start(const QString &path)
{
    return QProcess::startDetached(path, {});
}
