#include "thumbnailerprocess.h"

#include "processkeeper.h"

#include "system/regularfile_unix.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSemaphore>
#include <QStandardPaths>
#include <QThread>

#include <atomic>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Enough for ffmpegthumbnailer's and evince-thumbnailer's libraries and buffers.
constexpr qint64 addressSpace = qint64(1) << 30;
// More than a thumbnail of 256 pixels needs, whatever its format: a file's, the output folder's
// in all, and the sandbox's /tmp.
constexpr qint64 largestOutput = 64 * 1024 * 1024;

std::atomic<bool> sandboxNoticeDue = false;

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

// bwrap's arguments that put program in its sandbox, before the folders it may use.
QStringList sandboxArguments(const QString &program)
{
    QStringList arguments = systemArguments();
    arguments << QStringLiteral("--proc") << QStringLiteral("/proc") << QStringLiteral("--dev") << QStringLiteral("/dev")
              << QStringLiteral("--size") << QString::number(largestOutput) << QStringLiteral("--tmpfs")
              << QStringLiteral("/tmp") << QStringLiteral("--chdir") << QStringLiteral("/") << QStringLiteral("--unshare-all")
              << QStringLiteral("--die-with-parent") << QStringLiteral("--new-session");
    // A thumbnailer installed outside /usr, such as the user's own; /bin/sh is in /usr already.
    if (!QFileInfo(program).canonicalFilePath().startsWith(QLatin1String("/usr/")))
        arguments << QStringLiteral("--ro-bind") << program << program;
    return arguments;
}

// What file managers pass on to thumbnailers of the environment, and nothing else.
QByteArrayList thumbnailerEnvironment()
{
    QByteArrayList kept;
    for (char **variable = environ; *variable; ++variable) {
        const QByteArrayView entry(*variable);
        if (entry.startsWith("PATH=") || entry.startsWith("HOME=") || entry.startsWith("LANG=") || entry.startsWith("LC_")
            || entry.startsWith("XDG_"))
            kept += entry.toByteArray();
    }
    // GIO reads a file itself rather than asking the session's file system daemons.
    kept += "GIO_USE_VFS=local";
    return kept;
}

// Runs program with arguments, kept within the limits of thumbnailers, for files (none: nothing
// to keep); whether it exited with 0 within time.
bool ranWithin(const QString &program, const QStringList &arguments, const ThumbnailerFiles &files,
               std::chrono::milliseconds time)
{
    QByteArrayList encoded;
    for (const QString &argument : arguments)
        encoded += QFile::encodeName(argument);
    const ProcessKeeper keeper(QFile::encodeName(files.folder), QFile::encodeName(files.outputFolder),
                               {addressSpace, largestOutput});
    return keeper.run(QFile::encodeName(program), encoded, thumbnailerEnvironment(), time);
}

// The bytes of the regular file name in folder, at most largestOutput of them; links are not
// followed, and a pipe or a device in its place is not waited for.
std::optional<QByteArray> readOutput(const QString &folder, const QString &name)
{
    const int folderDescriptor = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderDescriptor < 0)
        return std::nullopt;
    int descriptor = -1;
    struct stat status;
    const Opened opened = openRegularFile(folderDescriptor, QFile::encodeName(name).constData(), O_NOFOLLOW, &descriptor,
                                          &status);
    ::close(folderDescriptor);
    if (opened != Opened::RegularFile)
        return std::nullopt;
    QFile file;
    if (status.st_size > largestOutput || !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return std::nullopt;
    }
    return file.read(status.st_size);
}

} // namespace

ThumbnailerProcess::ThumbnailerProcess(const Limits &limits)
    : m_limits(limits)
{
}

bool ThumbnailerProcess::sandboxStarts(const QString &bwrap)
{
    static QMutex lock;
    static QHash<QString, bool> known;
    const QMutexLocker locker(&lock);
    if (const auto found = known.constFind(bwrap); found != known.cend())
        return *found;
    const QString nothing = QStandardPaths::findExecutable(QStringLiteral("true"));
    const bool starts = !nothing.isEmpty()
                        && ranWithin(bwrap, sandboxArguments(nothing) << QStringLiteral("--") << nothing, {},
                                     std::chrono::seconds(20));
    if (!starts)
        sandboxNoticeDue = true;
    known.insert(bwrap, starts);
    return starts;
}

bool ThumbnailerProcess::takeSandboxNotice()
{
    return sandboxNoticeDue.exchange(false);
}

QString ThumbnailerProcess::sandbox() const
{
    static const QString installed = QStandardPaths::findExecutable(QStringLiteral("bwrap"));
    const QString bwrap = m_limits.sandbox.isEmpty() ? installed : m_limits.sandbox;
    return m_limits.sandboxed && !bwrap.isEmpty() && sandboxStarts(bwrap) ? bwrap : QString();
}

std::optional<QByteArray> ThumbnailerProcess::run(const QStringList &command, const ThumbnailerFiles &files) const
{
    const QString program = QDir::isAbsolutePath(command.first()) ? command.first()
                                                                   : QStandardPaths::findExecutable(command.first());
    if (program.isEmpty())
        return std::nullopt;
    QString run = program;
    QStringList arguments = command.mid(1);
    if (const QString bwrap = sandbox(); !bwrap.isEmpty()) {
        run = bwrap;
        arguments = sandboxArguments(program) << QStringLiteral("--bind") << files.outputFolder << files.outputFolder
                                              << QStringLiteral("--ro-bind") << files.input << files.input
                                              << QStringLiteral("--") << program << arguments;
    }
    runningThumbnailers().acquire();
    const QSemaphoreReleaser slot(runningThumbnailers());
    if (!ranWithin(run, arguments, files, m_limits.time))
        return std::nullopt;
    return readOutput(files.outputFolder, files.outputName);
}
