#include "thumbnailerprocess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSemaphore>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Enough for ffmpegthumbnailer's and evince-thumbnailer's libraries and buffers.
constexpr rlim_t addressSpace = rlim_t(1) << 30;
// More than a thumbnail of 256 pixels needs, whatever its format.
constexpr qint64 largestOutput = 64 * 1024 * 1024;

// Thumbnailers decode whole videos and documents: no more run at once than cores can carry.
QSemaphore &runningThumbnailers()
{
    static QSemaphore running(QThread::idealThreadCount());
    return running;
}

// What the sandbox shows of the system: programs, libraries and their configuration and fonts.
QStringList systemArguments()
{
    QStringList arguments = {QStringLiteral("--ro-bind"), QStringLiteral("/usr"), QStringLiteral("/usr")};
    for (const char *folder : {"/etc/ld.so.cache", "/etc/alternatives", "/etc/fonts", "/var/cache/fontconfig"})
        arguments << QStringLiteral("--ro-bind-try") << QLatin1String(folder) << QLatin1String(folder);
    // Where /lib and the like lead into /usr, as links; on older systems, folders of their own.
    for (const char *folder : {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"}) {
        const QFileInfo info(QString::fromLatin1(folder));
        if (info.isSymLink())
            arguments << QStringLiteral("--symlink") << info.symLinkTarget() << QLatin1String(folder);
        else if (info.isDir())
            arguments << QStringLiteral("--ro-bind") << QLatin1String(folder) << QLatin1String(folder);
    }
    return arguments;
}

} // namespace

ThumbnailerProcess::ThumbnailerProcess(const Limits &limits)
    : m_limits(limits)
{
}

QStringList ThumbnailerProcess::sandboxArguments(const QString &program, const QString &input,
                                                 const QString &outputFolder)
{
    QStringList arguments = systemArguments();
    arguments << QStringLiteral("--proc") << QStringLiteral("/proc") << QStringLiteral("--dev") << QStringLiteral("/dev")
              << QStringLiteral("--tmpfs") << QStringLiteral("/tmp") << QStringLiteral("--chdir") << QStringLiteral("/")
              << QStringLiteral("--unshare-all") << QStringLiteral("--die-with-parent") << QStringLiteral("--new-session");
    // A thumbnailer installed outside /usr, such as the user's own; /bin/sh is in /usr already.
    if (!QFileInfo(program).canonicalFilePath().startsWith(QLatin1String("/usr/")))
        arguments << QStringLiteral("--ro-bind") << program << program;
    arguments << QStringLiteral("--bind") << outputFolder << outputFolder << QStringLiteral("--ro-bind") << input << input
              << QStringLiteral("--");
    return arguments;
}

std::optional<QByteArray> ThumbnailerProcess::run(const QStringList &command, const QString &input,
                                                  const QString &outputFolder, const QString &output) const
{
    const QString program = QDir::isAbsolutePath(command.first()) ? command.first()
                                                                   : QStandardPaths::findExecutable(command.first());
    static const QString bwrap = QStandardPaths::findExecutable(QStringLiteral("bwrap"));
    if (program.isEmpty())
        return std::nullopt;
    QProcess process;
    if (m_limits.sandboxed && !bwrap.isEmpty()) {
        process.setProgram(bwrap);
        process.setArguments(sandboxArguments(program, input, outputFolder) + QStringList(program) + command.mid(1));
    } else {
        process.setProgram(program);
        process.setArguments(command.mid(1));
    }
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // GIO reads a file itself rather than asking the session's file system daemons.
    environment.insert(QStringLiteral("GIO_USE_VFS"), QStringLiteral("local"));
    process.setProcessEnvironment(environment);
    // Between fork and exec: only calls that are safe there.
    process.setChildProcessModifier([] {
        ::setsid();
        const rlimit memory = {addressSpace, addressSpace};
        ::setrlimit(RLIMIT_AS, &memory);
        const rlimit fileSize = {rlim_t(largestOutput), rlim_t(largestOutput)};
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
    });

    runningThumbnailers().acquire();
    const QSemaphoreReleaser slot(runningThumbnailers());
    process.start();
    if (!process.waitForStarted(-1))
        return std::nullopt;
    // Its process group, which it leads in a session of its own: what it started goes with it.
    const pid_t group = pid_t(process.processId());
    if (!process.waitForFinished(int(m_limits.time.count()))) {
        ::kill(-group, SIGKILL);
        process.waitForFinished(-1);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    QFile file(output);
    if (!file.open(QIODevice::ReadOnly) || file.size() > largestOutput)
        return std::nullopt;
    return file.readAll();
}
