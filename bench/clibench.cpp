// Times the command line writing a page of 100,000 links read with --from-file, side by side with
// `tree --fromfile -H` on the same list when tree is installed, for two layouts: all files in one
// folder (where tree is at its slowest) and 100 folders of 1,000 files. Both are whole processes.
// With --million it measures instead the command line's peak memory writing 1,000,000 links from
// 1,000 folders of 1,000 files, against the size of the page.
#include "childprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int runs = 5;

struct Layout
{
    QString name;
    int folders;
    int filesPerFolder;

    int entries() const { return folders * filesPerFolder; }
};

// Makes the layout's empty files under root and a list of them, one path a line; returns the
// list's name.
QString makeFiles(const QString &root, const Layout &layout)
{
    const QString listName = root + QStringLiteral("/list.txt");
    QFile list(listName);
    if (!list.open(QIODevice::WriteOnly))
        qFatal("cannot write the list");
    for (int folder = 0; folder < layout.folders; ++folder) {
        const QString folderPath = root + QStringLiteral("/album %1").arg(folder, 4, 10, QLatin1Char('0'));
        if (!QDir().mkpath(folderPath))
            qFatal("cannot make a folder");
        for (int file = 0; file < layout.filesPerFolder; ++file) {
            const int number = folder * layout.filesPerFolder + file;
            const QString name = folderPath + QStringLiteral("/photo %1.jpg").arg(number, 7, 10, QLatin1Char('0'));
            if (!QFile(name).open(QIODevice::WriteOnly))
                qFatal("cannot make a file");
            list.write(QFile::encodeName(name) + '\n');
        }
    }
    return listName;
}

QStringList cliArguments(const QString &page, const QString &listName)
{
    return {QStringLiteral("-o"), page, QStringLiteral("--from-file"), listName};
}

// A run that takes longer than this is not repeated: tree takes minutes on a folder of 100,000
// files, and beside that the noise of a run is small.
constexpr double slowRunMs = 10000;

// The median time of a program's runs; -1 when one fails.
double medianMilliseconds(const QString &program, const QStringList &arguments)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        const ChildRun run = runChild(program, arguments);
        if (!run.succeeded)
            return -1;
        times << run.milliseconds;
        if (run.milliseconds > slowRunMs)
            break;
    }
    return median(times);
}

void compareWithTree(const QString &root, const Layout &layout)
{
    const QString listName = makeFiles(root, layout);
    const double cliMs = medianMilliseconds(QStringLiteral(LISTWEAVE_EXECUTABLE), cliArguments(root + QStringLiteral("/index.htm"), listName));
    if (cliMs < 0)
        qFatal("listweave failed");
    const QString tree = QStandardPaths::findExecutable(QStringLiteral("tree"));
    const double treeMs = tree.isEmpty() ? -1 : medianMilliseconds(tree, {QStringLiteral("--fromfile"), QStringLiteral("-H"), QStringLiteral("."), QStringLiteral("-o"), root + QStringLiteral("/tree.html"), listName});
    QTextStream(stdout) << QStringLiteral("cli layout=%1 entries=%2 ms=%3 tree_ms=%4")
                               .arg(layout.name)
                               .arg(layout.entries())
                               .arg(cliMs, 0, 'f', 1)
                               .arg(treeMs < 0 ? QStringLiteral("n/a") : QString::number(treeMs, 'f', 1))
                        << Qt::endl;
}

void measurePeakMemory(const QString &root)
{
    const Layout layout{QStringLiteral("1000x1000"), 1000, 1000};
    const QString listName = makeFiles(root, layout);
    const QString page = root + QStringLiteral("/index.htm");
    QList<double> peaks;
    QList<double> times;
    for (int i = 0; i < 3; ++i) {
        const ChildRun cli = runChild(QStringLiteral(LISTWEAVE_EXECUTABLE), cliArguments(page, listName));
        if (!cli.succeeded)
            qFatal("listweave failed");
        peaks << cli.peakResidentKb / 1024.0;
        times << cli.milliseconds;
    }
    QTextStream(stdout) << QStringLiteral("cli entries=%1 page_mb=%2 peak_mb=%3 ms=%4")
                               .arg(layout.entries())
                               .arg(QFileInfo(page).size() / (1024.0 * 1024.0), 0, 'f', 1)
                               .arg(median(peaks), 0, 'f', 1)
                               .arg(median(times), 0, 'f', 0)
                        << Qt::endl;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    if (app.arguments().contains(QStringLiteral("--million"))) {
        measurePeakMemory(dir.path());
        return 0;
    }
    for (const Layout &layout : {Layout{QStringLiteral("one-folder"), 1, 100000}, Layout{QStringLiteral("100x1000"), 100, 1000}}) {
        const QString root = dir.filePath(layout.name);
        QDir().mkpath(root);
        compareWithTree(root, layout);
    }
    return 0;
}
