// Times the program from its start until its main window is shown, against a bare Qt window of
// the same size, and takes the peak memory of each. Both are whole processes, on Qt's offscreen
// platform, run in turn; the figures are medians.
#include "childprocess.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

constexpr int runs = 11;

struct Startup
{
    QList<double> shownMs;
    QList<double> peakKb;

    void add(const ChildRun &run)
    {
        bool isNumber = false;
        const qint64 shownNs = run.output.trimmed().toLongLong(&isNumber);
        if (!run.succeeded || !isNumber)
            qFatal("a start-up probe failed");
        shownMs << (shownNs - run.startNs) / 1e6;
        peakKb << double(run.peakResidentKb);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString program = QStringLiteral(STARTUP_PROBE_EXECUTABLE);
    const QString bare = QStringLiteral(STARTUP_BARE_EXECUTABLE);
    // One run each first, so that every timed run finds the libraries and fonts in the caches.
    runChild(program, {});
    runChild(bare, {});
    Startup programStartup;
    Startup bareStartup;
    for (int i = 0; i < runs; ++i) {
        programStartup.add(runChild(program, {}));
        bareStartup.add(runChild(bare, {}));
    }
    QTextStream(stdout) << QStringLiteral("startup ms=%1 bare_ms=%2 rss_kb=%3 bare_rss_kb=%4")
                               .arg(median(programStartup.shownMs), 0, 'f', 1)
                               .arg(median(bareStartup.shownMs), 0, 'f', 1)
                               .arg(median(programStartup.peakKb), 0, 'f', 0)
                               .arg(median(bareStartup.peakKb), 0, 'f', 0)
                        << Qt::endl;
    return 0;
}
