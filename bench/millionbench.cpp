// Times the command line on a million real files, the design's page and the modern page side by
// side: writing each, then reopening it with --from-page and writing it again. Each run is a whole
// process; it reports the median wall and processor time of the runs, the highest peak memory, the
// page's size and the modern page's ratios to the design's. The two pages' runs take turns, so
// that a machine that is busy for a while slows both alike. The files are empty, in folders of
// 500, and named in English and Chinese with the extensions of ordinary documents, a tenth with
// none, so that none of them is an image.
// Usage: millionbench [--entries N] [--runs R]   (1,000,000 entries and 3 runs unless given)
#include "childprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int filesPerFolder = 500;

// Makes count empty files in folders under root; returns the folders, in the order made.
QStringList makeFiles(const QString &root, int count)
{
    static const char *const names[] = {"report %1.pdf", "照片说明 %1.txt", "notes_%1.md", "会议记录 %1.docx",
                                        "backup-%1.zip", "歌曲 %1.mp3",    "data %1.csv", "README %1",
                                        "清单 %1.json",  "slides %1.odp"};
    QStringList folders;
    for (int made = 0; made < count; made += filesPerFolder) {
        const QString folder = root + QStringLiteral("/文件夹 %1").arg(folders.size(), 4, 10, QLatin1Char('0'));
        const QByteArray folderBytes = QFile::encodeName(folder);
        if (::mkdir(folderBytes.constData(), 0755) != 0)
            qFatal("cannot make a folder");
        folders << folder;
        for (int i = made; i < std::min(count, made + filesPerFolder); ++i) {
            const QString name = QString::fromUtf8(names[i % std::size(names)]).arg(i, 7, 10, QLatin1Char('0'));
            const QByteArray path = folderBytes + '/' + QFile::encodeName(name);
            const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (file < 0)
                qFatal("cannot make a file");
            ::close(file);
        }
    }
    return folders;
}

struct Figures
{
    double milliseconds = 0;
    double cpuMilliseconds = 0;
    double peakMb = 0;
    double pageMb = 0;
};

// One page's runs: what each took.
struct Runs
{
    QList<double> milliseconds;
    QList<double> cpuMilliseconds;
    double peakMb = 0;
    double pageMb = 0;

    void add(const QStringList &arguments, const QString &page)
    {
        const ChildRun child = runChild(QStringLiteral(LISTWEAVE_EXECUTABLE), arguments);
        if (!child.succeeded)
            qFatal("listweave failed: %s", qPrintable(arguments.join(QLatin1Char(' ')).left(300)));
        milliseconds << child.milliseconds;
        cpuMilliseconds << child.cpuMilliseconds;
        peakMb = std::max(peakMb, child.peakResidentKb / 1024.0);
        pageMb = QFileInfo(page).size() / (1024.0 * 1024.0);
    }

    Figures figures() const { return {median(milliseconds), median(cpuMilliseconds), peakMb, pageMb}; }
};

// Runs the two pages' commands in turn, runs times each; the classic page's first.
std::pair<Figures, Figures> runInTurn(int runs, const QStringList &classicArguments, const QString &classicPage,
                                      const QStringList &modernArguments, const QString &modernPage)
{
    Runs classic;
    Runs modern;
    for (int run = 0; run < runs; ++run) {
        classic.add(classicArguments, classicPage);
        modern.add(modernArguments, modernPage);
    }
    return {classic.figures(), modern.figures()};
}

void report(const char *what, const Figures &classic, const Figures &modern)
{
    QTextStream(stdout) << QStringLiteral("%1 classic_ms=%2 modern_ms=%3 time_ratio=%4 classic_cpu_ms=%5 "
                                          "modern_cpu_ms=%6 cpu_ratio=%7 classic_peak_mb=%8 classic_page_mb=%9 ")
                               .arg(QLatin1String(what))
                               .arg(classic.milliseconds, 0, 'f', 0)
                               .arg(modern.milliseconds, 0, 'f', 0)
                               .arg(modern.milliseconds / classic.milliseconds, 0, 'f', 2)
                               .arg(classic.cpuMilliseconds, 0, 'f', 0)
                               .arg(modern.cpuMilliseconds, 0, 'f', 0)
                               .arg(modern.cpuMilliseconds / classic.cpuMilliseconds, 0, 'f', 2)
                               .arg(classic.peakMb, 0, 'f', 1)
                               .arg(classic.pageMb, 0, 'f', 1)
                        << QStringLiteral("modern_peak_mb=%1 modern_page_mb=%2 modern_peak_per_page=%3")
                               .arg(modern.peakMb, 0, 'f', 1)
                               .arg(modern.pageMb, 0, 'f', 1)
                               .arg(modern.peakMb / modern.pageMb, 0, 'f', 2)
                        << Qt::endl;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const qsizetype countAt = arguments.indexOf(QStringLiteral("--entries"));
    const int count = countAt > 0 && countAt + 1 < arguments.size() ? arguments.at(countAt + 1).toInt() : 1000000;
    const qsizetype runsAt = arguments.indexOf(QStringLiteral("--runs"));
    const int runs = runsAt > 0 && runsAt + 1 < arguments.size() ? arguments.at(runsAt + 1).toInt() : 3;
    if (count <= 0 || runs <= 0)
        qFatal("usage: millionbench [--entries N] [--runs R]");
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    // Thumbnails the program may look for go to a cache of the benchmark's own. The desktop's
    // thumbnailers are hidden, its MIME database kept: empty files of document types give no
    // thumbnail, and a thumbnailer started for each of them would time the thumbnailers.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("cache"))));
    const QString data = dir.filePath(QStringLiteral("data"));
    if (!QDir().mkpath(data) || !QFile::link(QStringLiteral("/usr/share/mime"), data + QStringLiteral("/mime")))
        qFatal("cannot make the data folder");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(data));
    const QStringList folders = makeFiles(dir.path(), count);
    // The files' folders and names go to disk now, not while the pages are timed.
    ::sync();
    QTextStream(stdout) << QStringLiteral("entries=%1 folders=%2 runs=%3").arg(count).arg(folders.size()).arg(runs)
                        << Qt::endl;

    const QString pages = dir.filePath(QStringLiteral("pages"));
    QDir().mkpath(pages);
    const auto pagePath = [&pages](const char *name) { return pages + QLatin1Char('/') + QLatin1String(name); };
    const auto writeArguments = [&](const char *format, const QString &page) {
        return QStringList{QStringLiteral("--format"), QLatin1String(format), QStringLiteral("-o"), page} + folders;
    };
    const auto reopenArguments = [](const QString &from, const QString &page) {
        return QStringList{QStringLiteral("--from-page"), from, QStringLiteral("-o"), page};
    };
    const auto [classicWrite, modernWrite] =
        runInTurn(runs, writeArguments("classic", pagePath("classic.htm")), pagePath("classic.htm"),
                  writeArguments("modern", pagePath("modern.html")), pagePath("modern.html"));
    report("write", classicWrite, modernWrite);
    const auto [classicReopen, modernReopen] =
        runInTurn(runs, reopenArguments(pagePath("classic.htm"), pagePath("classic2.htm")), pagePath("classic2.htm"),
                  reopenArguments(pagePath("modern.html"), pagePath("modern2.html")), pagePath("modern2.html"));
    report("reopen", classicReopen, modernReopen);
    return 0;
}
