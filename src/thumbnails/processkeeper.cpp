#include "processkeeper.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <chrono>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <pthread.h>
#include <thread>
#include <vector>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The keeper runs in a child forked from a process with many threads: system calls only, no
// allocation, no lock.

namespace {

// How deep a folder the thumbnailer makes is followed; one deeper counts as past the cap.
constexpr int deepestFolder = 16;
// What Listweave sends a keeper whose program's time is up; SIGTERM says that Listweave ends.
constexpr int timeIsUp = SIGUSR1;
// How often the writable folder's size is looked at.
constexpr long lookEveryNs = 50'000'000;

// Calls visit(name) for each entry of the folder open at descriptor, "." and ".." left out.
template<typename Visit>
void forEachEntry(int descriptor, Visit visit)
{
    alignas(dirent64) char buffer[4096];
    for (;;) {
        const ssize_t size = ::getdents64(descriptor, buffer, sizeof buffer);
        if (size <= 0)
            return;
        for (ssize_t at = 0; at < size;) {
            const auto *entry = reinterpret_cast<const dirent64 *>(buffer + at);
            at += entry->d_reclen;
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                visit(entry->d_name);
        }
    }
}

int openFolder(int parent, const char *name)
{
    return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The bytes on disk of what the folder open at descriptor holds, depth folders deep at most.
qint64 diskUse(int descriptor, int depth)
{
    qint64 total = 0;
    forEachEntry(descriptor, [&](const char *name) {
        struct stat status;
        if (::fstatat(descriptor, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return;
        total += qint64(status.st_blocks) * 512;
        if (!S_ISDIR(status.st_mode))
            return;
        const int inner = depth > 0 ? openFolder(descriptor, name) : -1;
        if (inner < 0) {
            total = std::numeric_limits<qint64>::max() / 2;
            return;
        }
        total += diskUse(inner, depth - 1);
        ::close(inner);
    });
    return total;
}

// Removes name in the folder open at parent, with all it holds.
void removeTree(int parent, const char *name, int depth)
{
    const int folder = depth > 0 ? openFolder(parent, name) : -1;
    if (folder >= 0) {
        // Twice: entries removed while the folder is read may hide others from that reading.
        for (int pass = 0; pass < 2; ++pass) {
            forEachEntry(folder, [&](const char *entry) {
                if (::unlinkat(folder, entry, 0) != 0 && errno == EISDIR)
                    removeTree(folder, entry, depth - 1);
            });
            ::lseek(folder, 0, SEEK_SET);
        }
        ::close(folder);
    }
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

// The process number that text starts with; -1 when it does not start with a digit.
pid_t numberAt(const char *text)
{
    if (*text < '0' || *text > '9')
        return -1;
    pid_t number = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        number = number * 10 + (*text - '0');
    return number;
}

// The parent of process pid as /proc tells it; -1 when it is gone.
pid_t parentOf(int proc, const char *pid)
{
    char path[32];
    const std::size_t length = std::strlen(pid);
    if (length + sizeof "/stat" > sizeof path)
        return -1;
    std::memcpy(path, pid, length);
    std::memcpy(path + length, "/stat", sizeof "/stat");
    const int descriptor = ::openat(proc, path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    // "pid (name) state ppid ...": the name, at most 16 bytes, may hold anything, ')' too.
    char stat[256];
    const ssize_t size = ::read(descriptor, stat, sizeof stat - 1);
    ::close(descriptor);
    if (size <= 0)
        return -1;
    stat[size] = '\0';
    const char *end = std::strrchr(stat, ')');
    return end && std::strlen(end) > 4 ? numberAt(end + 4) : -1;
}

// Kills each child of the keeper; whether there was any.
bool killChildren(pid_t keeper)
{
    const int proc = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (proc < 0)
        return false;
    bool any = false;
    forEachEntry(proc, [&](const char *name) {
        const pid_t pid = numberAt(name);
        if (pid > 0 && parentOf(proc, name) == keeper) {
            ::kill(pid, SIGKILL);
            any = true;
        }
    });
    ::close(proc);
    return any;
}

// Ends every process below the keeper: those a killed one leaves come back to it, and are killed
// in turn, until none is left.
void endAll(pid_t keeper)
{
    for (;;) {
        const bool killed = killChildren(keeper);
        const pid_t reaped = ::waitpid(-1, nullptr, killed ? 0 : WNOHANG);
        // None left; or some that /proc does not show, which nothing here can end.
        if (reaped < 0 || (reaped == 0 && !killed))
            return;
    }
}

// Closes every descriptor from first on; where close_range is missing, up to the soft limit.
void closeDescriptorsFrom(int first)
{
    if (::close_range(unsigned(first), ~0U, 0) == 0)
        return;
    rlimit open;
    const int end = ::getrlimit(RLIMIT_NOFILE, &open) == 0 && open.rlim_cur < 65536 ? int(open.rlim_cur) : 65536;
    for (int descriptor = first; descriptor < end; ++descriptor)
        ::close(descriptor);
}

// The signals a keeper waits for rather than takes.
sigset_t keeperSignals()
{
    sigset_t waited;
    sigemptyset(&waited);
    for (const int signal : {SIGCHLD, SIGTERM, timeIsUp})
        sigaddset(&waited, signal);
    return waited;
}

// Null-terminated pointers to the bytes of each of list, which outlives them.
std::vector<char *> pointersTo(const QByteArrayList &list)
{
    std::vector<char *> pointers;
    pointers.reserve(std::size_t(list.size()) + 1);
    for (const QByteArray &item : list)
        pointers.push_back(const_cast<char *>(item.constData()));
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ProcessKeeper::ProcessKeeper(const QByteArray &folder, const QByteArray &writable, const Limits &limits)
    : m_folder(folder)
    , m_writable(writable)
    , m_limits(limits)
    , m_listweave(::getpid())
{
}

bool ProcessKeeper::run(const QByteArray &program, const QByteArrayList &arguments, const QByteArrayList &environment,
                        std::chrono::milliseconds time) const
{
    const std::vector<char *> argv = pointersTo(QByteArrayList{program} + arguments);
    const std::vector<char *> envp = pointersTo(environment);
    const int nullDevice = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nullDevice < 0)
        return false;
    // Blocked from the start, so that none of them ends the keeper before it waits for them.
    const sigset_t watched = keeperSignals();
    sigset_t unforked;
    ::pthread_sigmask(SIG_BLOCK, &watched, &unforked);
    const pid_t keeper = ::fork();
    if (keeper == 0)
        keep(program.constData(), argv.data(), envp.data(), nullDevice);
    ::pthread_sigmask(SIG_SETMASK, &unforked, nullptr);
    ::close(nullDevice);
    if (keeper < 0)
        return false;
    // Looked at now and then: a process cannot be waited for with a time limit.
    constexpr auto lookEvery = std::chrono::milliseconds(10);
    const auto deadline = std::chrono::steady_clock::now() + time;
    int status = 0;
    pid_t waited;
    while ((waited = ::waitpid(keeper, &status, WNOHANG)) == 0 || (waited < 0 && errno == EINTR)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(keeper, timeIsUp);
            while (::waitpid(keeper, &status, 0) < 0 && errno == EINTR) {
            }
            return false;
        }
        std::this_thread::sleep_for(lookEvery);
    }
    return waited == keeper && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool ProcessKeeper::holdsTooMuch() const
{
    const int writable = openFolder(AT_FDCWD, m_writable.constData());
    if (writable < 0)
        return false;
    const bool tooMuch = diskUse(writable, deepestFolder) > m_limits.largestFile;
    ::close(writable);
    return tooMuch;
}

void ProcessKeeper::keep(const char *path, char *const *arguments, char *const *environment, int nullDevice) const
{
    const sigset_t watched = keeperSignals();
    for (const int signal : {SIGCHLD, SIGTERM, timeIsUp, SIGPIPE})
        ::signal(signal, SIG_DFL);
    ::sigprocmask(SIG_SETMASK, &watched, nullptr);
    ::setsid();
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    for (int standard = STDIN_FILENO; standard <= STDERR_FILENO; ++standard)
        ::dup2(nullDevice, standard);
    closeDescriptorsFrom(STDERR_FILENO + 1);
    const pid_t program = ::fork();
    if (program == 0) {
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        const rlimit memory = {rlim_t(m_limits.addressSpace), rlim_t(m_limits.addressSpace)};
        ::setrlimit(RLIMIT_AS, &memory);
        const rlimit fileSize = {rlim_t(m_limits.largestFile), rlim_t(m_limits.largestFile)};
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
        ::execve(path, arguments, environment);
        ::_exit(127);
    }
    const pid_t keeper = ::getpid();
    // Listweave may have ended before the kernel was told to say so.
    bool listweaveEnded = ::getppid() != m_listweave;
    bool ended = program < 0 || listweaveEnded;
    int status = 0;
    bool exited = false;
    while (!ended && !exited) {
        const timespec tick = {0, lookEveryNs};
        const int signal = ::sigtimedwait(&watched, nullptr, &tick);
        if (signal == SIGTERM || signal == timeIsUp) {
            listweaveEnded = signal == SIGTERM;
            ended = true;
        } else if (signal == SIGCHLD) {
            int childStatus = 0;
            for (pid_t child; (child = ::waitpid(-1, &childStatus, WNOHANG)) > 0;) {
                if (child == program) {
                    status = childStatus;
                    exited = true;
                }
            }
        }
        // Looked at once more when it has exited: a quick one may have written all in one tick.
        ended = ended || holdsTooMuch();
    }
    endAll(keeper);
    // Nothing else is left to remove the program's folder once Listweave has gone. Its other
    // threads may outlive the one that forked the keeper for a moment, so that the keeper's parent
    // still seems to be Listweave: SIGTERM alone says so.
    if (listweaveEnded)
        removeTree(AT_FDCWD, m_folder.constData(), deepestFolder);
    ::_exit(!ended && WIFEXITED(status) ? WEXITSTATUS(status) : 127);
}
