// Times the command line writing a page of 100,000 links read with --from-file, side by side with
// `tree --fromfile -H` on the same list when tree is installed. Both are whole processes.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr int runs = 5;

// The median time of a command's runs, or -1 when it does not succeed.
double medianMilliseconds(const QString &program, const QStringList &arguments)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        process.start(program, arguments);
        if (!process.waitForFinished(120000) || process.exitCode() != 0)
            return -1;
        times << timer.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times.at(runs / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int count = 100000;
    QTemporaryDir dir;
    QFile list(dir.filePath(QStringLiteral("list.txt")));
    if (!list.open(QIODevice::WriteOnly))
        qFatal("cannot write the list");
    for (int i = 0; i < count; ++i) {
        const QString name = dir.filePath(QStringLiteral("photo %1.jpg").arg(i, 6, 10, QLatin1Char('0')));
        QFile(name).open(QIODevice::WriteOnly);
        list.write(QFile::encodeName(name) + '\n');
    }
    list.close();

    const double cliMs = medianMilliseconds(QStringLiteral(LISTWEAVE_EXECUTABLE),
                                            {"-o", dir.filePath(QStringLiteral("index.htm")), "--from-file", list.fileName()});
    if (cliMs < 0)
        qFatal("listweave failed");
    double treeMs = -1;
    const QString tree = QStandardPaths::findExecutable(QStringLiteral("tree"));
    if (!tree.isEmpty())
        treeMs = medianMilliseconds(tree, {"--fromfile", "-H", ".", "-o", dir.filePath(QStringLiteral("tree.html")), list.fileName()});
    QTextStream(stdout) << QStringLiteral("cli entries=%1 ms=%2 tree_ms=%3")
                               .arg(count)
                               .arg(cliMs, 0, 'f', 1)
                               .arg(treeMs < 0 ? QStringLiteral("n/a") : QString::number(treeMs, 'f', 1))
                        << Qt::endl;
    return 0;
}
