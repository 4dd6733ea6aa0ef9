/*
 * Runs a program as a child process with fork and execv, reads its standard output through a pipe,
 * and takes its wall time, processor time and peak memory from wait4; median sorts its own copy of
 * the samples.
 */
#include "childprocess.h"

#include <QElapsedTimer>
#include <QFile>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

ChildRun runChild(const QString &program, const QStringList &arguments)
{
    // Prepared before fork: the child only redirects and executes.
    std::vector<QByteArray> argumentBytes{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        argumentBytes.push_back(QFile::encodeName(argument));
    // These pointers point into argumentBytes, which must outlive execv.
    std::vector<char *> argv;
    for (QByteArray &argument : argumentBytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    ChildRun run;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return run;
    timespec start;
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    run.startNs = qint64(start.tv_sec) * 1000000000 + start.tv_nsec;
    QElapsedTimer timer;
    timer.start();
    const pid_t child = ::fork();
    if (child == 0) {
        // In the child, standard output goes to the pipe and standard error to /dev/null; 127 when
        // execv fails counts as failure.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execv(argv.front(), argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    if (child < 0) {
        ::close(pipeEnds[0]);
        return run;
    }
    // Reading ends only when every write end is closed, so the parent's own write end is closed
    // first.
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            run.output.append(buffer, got);
        else if (errno != EINTR)
            break;
    }
    ::close(pipeEnds[0]);
    int status = 0;
    struct rusage usage = {};
    // wait4 reaps the child and gives its usage alone; it is retried on EINTR.
    while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.milliseconds = double(timer.nsecsElapsed()) / 1e6;
    run.peakResidentKb = usage.ru_maxrss;
    const auto ms = [](const timeval &time) { return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3; };
    run.cpuMilliseconds = ms(usage.ru_utime) + ms(usage.ru_stime);
    // A child killed by a signal counts as failed.
    run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double median(QList<double> samples)
{
    if (samples.isEmpty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const qsizetype middle = samples.size() / 2;
    // With 1, 3, 2 the sorted middle is 2; with four values, the two middle ones are averaged.
    return samples.size() % 2 ? samples.at(middle) : (samples.at(middle - 1) + samples.at(middle)) / 2;
}
