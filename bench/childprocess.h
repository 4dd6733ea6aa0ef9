#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One run of a program as a whole process, timed from its start to its end.
struct ChildRun
{
    bool succeeded = false; // exited with status 0
    double milliseconds = 0;
    double cpuMilliseconds = 0; // on all its threads, user and system: what a busy machine does not change
    qint64 startNs = 0; // by the monotonic clock, to compare with times the program prints
    qint64 peakResidentKb = 0; // the process's own peak, not that of earlier children
    QByteArray output;         // what it wrote to standard output
};

// Runs program with arguments and the benchmark's environment, standard error discarded.
ChildRun runChild(const QString &program, const QStringList &arguments);

// The median of a benchmark's samples; 0 for none.
double median(QList<double> samples);
