// Times thumbnails of 200 photos of 12 megapixels against vipsthumbnail making the same size from
// the same files, then again with a warm cache. The photos are made once and kept in the system's
// temporary folder (listweave-thumbbench-photos) for later runs.
#include "thumbnails/entrydetailsgatherer.h"
#include "thumbnails/thumbnailmaker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

namespace {

constexpr int photoCount = 200;

// A photo-like picture: gradients and shapes, different for each number, so that no two compress
// alike.
QImage photo(int number)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 4000, 3000);
    sky.setColorAt(0, QColor::fromHsv((number * 37) % 360, 120, 230));
    sky.setColorAt(1, QColor::fromHsv((number * 37 + 120) % 360, 200, 90));
    painter.fillRect(image.rect(), sky);
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor::fromHsv((number * 13 + i * 29) % 360, 180, 200));
        painter.drawEllipse(QPoint((i * 977 + number * 131) % 4000, (i * 613 + number * 71) % 3000), 80 + i * 7, 60 + i * 5);
    }
    return image;
}

QStringList photos()
{
    const QDir folder(QDir::temp().filePath(QStringLiteral("listweave-thumbbench-photos")));
    folder.mkpath(QStringLiteral("."));
    QStringList paths;
    for (int i = 0; i < photoCount; ++i) {
        paths << folder.filePath(QStringLiteral("photo-%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
        if (!QFileInfo::exists(paths.last()))
            photo(i).save(paths.last(), "jpeg", 90);
    }
    return paths;
}

double gatherMs(const QStringList &paths, const QString &cache)
{
    QElapsedTimer timer;
    timer.start();
    const auto details = EntryDetailsGatherer::gather(paths, {true, cache});
    const double ms = timer.nsecsElapsed() / 1e6;
    for (const EntryDetails &entry : *details) {
        if (entry.thumbnail.isEmpty())
            qFatal("no thumbnail made");
    }
    return ms;
}

// vipsthumbnail on the same files, as many processes as cores, each taking its share.
double vipsMs(const QStringList &paths, const QString &output)
{
    const int workers = QThread::idealThreadCount();
    QList<QProcess *> processes;
    QElapsedTimer timer;
    timer.start();
    for (int w = 0; w < workers; ++w) {
        QStringList arguments = {QStringLiteral("--size=%1").arg(ThumbnailMaker::longestSide),
                                 QStringLiteral("--output=%1/%s.png").arg(output)};
        for (int i = w; i < paths.size(); i += workers)
            arguments << paths.at(i);
        auto *process = new QProcess;
        process->start(QStringLiteral("vipsthumbnail"), arguments);
        processes << process;
    }
    for (QProcess *process : std::as_const(processes)) {
        if (!process->waitForFinished(600000) || process->exitCode() != 0)
            qFatal("vipsthumbnail failed: %s", process->readAllStandardError().constData());
        delete process;
    }
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList paths = photos();
    QTemporaryDir dir;
    const QString cache = dir.filePath(QStringLiteral("thumbnails"));
    const double vips = vipsMs(paths, dir.path());
    const double cold = gatherMs(paths, cache);
    const double cached = gatherMs(paths, cache);
    QTextStream(stdout) << QStringLiteral("thumbs images=%1 ms=%2 vips_ms=%3 cached_ms=%4")
                               .arg(photoCount)
                               .arg(cold, 0, 'f', 0)
                               .arg(vips, 0, 'f', 0)
                               .arg(cached, 0, 'f', 0)
                        << Qt::endl;
    return 0;
}
