// Times writing pages of many entries through the program's own page writer, against a plain
// copy of a file of the same size on the same disk.
#include "page/classicpage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

// Seven runs, an odd count, so the median is one measured run, the fourth after sorting.
constexpr int runs = 7;

// Runs work seven times, each timed on its own, and sorts the times. It returns index runs / 2 (3
// here), so a single slow or fast run at either end does not move the result.
double medianMilliseconds(const std::function<void()> &work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times << timer.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times.at(runs / 2);
}

// Paths of about 40 characters; every tenth has Chinese characters.
QStringList sampleEntries(int count)
{
    QStringList entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        entries << (i % 10 == 0 ? QStringLiteral("/home/user/照片/二零二六年夏天/%1.jpg").arg(i, 6, 10, QLatin1Char('0'))
                                : QStringLiteral("/home/user/Pictures/2026-summer/IMG_%1.jpg").arg(i, 6, 10, QLatin1Char('0')));
    }
    return entries;
}

// Reads the whole source into memory, then writes it in one call. If either file cannot be opened,
// the benchmark aborts.
void copyFile(const QString &from, const QString &to)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        qFatal("cannot copy %s", qPrintable(from));
    out.write(in.readAll());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QTextStream out(stdout);
    // Each size is ten times the last, so the times show how the writer scales with entry count.
    for (const int count : {1000, 10000, 100000}) {
        PageDocument content;
        content.entries = sampleEntries(count);
        content.columnText = QStringLiteral("3");
        // Every run overwrites the same page, so the size reported below is that of this count's
        // page.
        const QString page = dir.filePath(QStringLiteral("page.htm"));
        QString error;
        // Any failed write aborts the benchmark rather than leaving a time for a page that was
        // never written.
        const double pageMs = medianMilliseconds([&] {
            if (!ClassicPage::write(page, content, &error))
                qFatal("%s", qPrintable(error));
        });
        // The copy reads the page just written, so both timings move the same bytes on the same
        // disk.
        const double copyMs = medianMilliseconds([&] { copyFile(page, dir.filePath(QStringLiteral("copy.htm"))); });
        out << QStringLiteral("page entries=%1 bytes=%2 ms=%3 copy_ms=%4")
                   .arg(count)
                   .arg(QFile(page).size())
                   .arg(pageMs, 0, 'f', 1)
                   .arg(copyMs, 0, 'f', 1)
            << Qt::endl;
    }
    return 0;
}
