// Times opening pages of many entries again: the file read from disk and every link and caption
// checked, for links written as full paths and relative to the page's folder.
#include "page/pagereader.h"
#include "page/classicpage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>

namespace {

constexpr int runs = 7;

// Paths of about 40 characters; every tenth has Chinese characters, every hundredth a byte that
// is not UTF-8.
QStringList sampleEntries(int count)
{
    QStringList entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString entry = i % 10 == 0 ? QStringLiteral("/home/user/照片/二零二六年夏天/%1.jpg").arg(i, 6, 10, QLatin1Char('0'))
                                    : QStringLiteral("/home/user/Pictures/2026 summer/IMG_%1.jpg").arg(i, 6, 10, QLatin1Char('0'));
        if (i % 100 == 0)
            entry.insert(entry.size() - 4, QChar(char16_t(0xDCFF)));
        entries << entry;
    }
    return entries;
}

struct ReadTimes
{
    double wallMs;
    double cpuMs; // the program's processor time: what the reading costs on a machine shared with others
};

ReadTimes medianReadTimes(const QString &page, qsizetype expectedEntries)
{
    QList<double> wall;
    QList<double> cpu;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const std::clock_t cpuStart = std::clock();
        QString whyNot;
        const std::optional<PageDocument> reopened = readPageFile(page, &whyNot);
        cpu << double(std::clock() - cpuStart) * 1000 / CLOCKS_PER_SEC;
        wall << timer.nsecsElapsed() / 1e6;
        if (!reopened || reopened->entries.size() != expectedEntries)
            qFatal("%s", qPrintable(whyNot));
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall.at(runs / 2), cpu.at(runs / 2)};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QTextStream out(stdout);
    const QString page = dir.filePath(QStringLiteral("page.htm"));
    for (const int count : {1000, 10000, 100000}) {
        for (const bool relative : {false, true}) {
            PageDocument content;
            content.entries = sampleEntries(count);
            content.columnText = QStringLiteral("3");
            content.style.shortCaptions = !relative;
            if (relative)
                content.links = LinkStyle::Relative;
            QString error;
            if (!ClassicPage::write(page, content, &error))
                qFatal("%s", qPrintable(error));
            const ReadTimes times = medianReadTimes(page, count);
            out << QStringLiteral("reopen entries=%1 links=%2 bytes=%3 ms=%4 cpu_ms=%5")
                       .arg(count)
                       .arg(relative ? QStringLiteral("relative") : QStringLiteral("absolute"))
                       .arg(QFile(page).size())
                       .arg(times.wallMs, 0, 'f', 1)
                       .arg(times.cpuMs, 0, 'f', 1)
                << Qt::endl;
        }
    }
    return 0;
}
