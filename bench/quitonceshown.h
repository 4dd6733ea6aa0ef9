#pragma once

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <ctime>

// Called before a window is shown: at the event loop's first turn after show(), prints the time
// by the monotonic clock, in nanoseconds, for startupbench to read, and quits.
inline void quitOnceShown()
{
    QTimer::singleShot(0, [] {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}
