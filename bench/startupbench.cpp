// Times the program from its start until its main window is shown, against a bare Qt window of
// the same size and against a bare one that shows the same texts in the same fonts, and takes the
// peak memory of each. All are whole processes, on Qt's offscreen platform, run in turn; the
// figures are medians.
#include "childprocess.h"

#include <QCoreApplication>
#include <QTemporaryFile>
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
    const QString sameFonts = QStringLiteral(STARTUP_FONTS_EXECUTABLE);
    QTemporaryFile texts;
    if (!texts.open() || !runChild(program, {QStringLiteral("--texts"), texts.fileName()}).succeeded)
        qFatal("the program's texts could not be had");
    const QStringList sameFontsArguments = {texts.fileName()};
    // One run each first, so that every timed run finds the libraries and fonts in the caches.
    runChild(program, {});
    runChild(bare, {});
    runChild(sameFonts, sameFontsArguments);
    Startup programStartup;
    Startup bareStartup;
    Startup sameFontsStartup;
    for (int i = 0; i < runs; ++i) {
        programStartup.add(runChild(program, {}));
        bareStartup.add(runChild(bare, {}));
        sameFontsStartup.add(runChild(sameFonts, sameFontsArguments));
    }
    QTextStream(stdout) << QStringLiteral("startup ms=%1 bare_ms=%2 same_fonts_ms=%3 rss_kb=%4 bare_rss_kb=%5 "
                                          "same_fonts_rss_kb=%6")
                               .arg(median(programStartup.shownMs), 0, 'f', 1)
                               .arg(median(bareStartup.shownMs), 0, 'f', 1)
                               .arg(median(sameFontsStartup.shownMs), 0, 'f', 1)
                               .arg(median(programStartup.peakKb), 0, 'f', 0)
                               .arg(median(bareStartup.peakKb), 0, 'f', 0)
                               .arg(median(sameFontsStartup.peakKb), 0, 'f', 0)
                        << Qt::endl;
    return 0;
}
