// Launches with --join, as a file manager makes them for a choice of files: the real program,
// started many times, ends in one window holding every file.
#include "controls/listcontrol.h"
#include "handover/handover.h"
#include "mainwindow/form1.h"
#include "platform/fakeplatform.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

constexpr int launchTimeoutMs = 30000;

// A launch of the program with --join and paths, in folder; ends when the program does.
std::unique_ptr<QProcess> startJoining(const QStringList &paths, const QString &folder)
{
    auto process = std::make_unique<QProcess>();
    process->setWorkingDirectory(folder);
    process->start(QStringLiteral(LISTWEAVE_EXECUTABLE), QStringList{QStringLiteral("--join")} + paths);
    return process;
}

// Waits, with the event loop running (the window listens in it), until the launch has ended.
bool endedWell(QProcess &process)
{
    return QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, launchTimeoutMs)
           && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The list's entries, with / between names (the list shows Windows' \).
QStringList listed(const Form1 &form)
{
    QStringList entries;
    for (int i = 0; i < form.List1->ListCount(); ++i)
        entries.append(QDir::fromNativeSeparators(form.List1->List(i)));
    return entries;
}

} // namespace

class TestJoin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void launchesJoinTheOpenWindowInOrder();
    void launchesAtOnceEndInOneList();
    void otherMessagesAreIgnored();
    void firstLaunchOpensTheWindowTheOthersJoin();

private:
    // Empty files "prefix 0.txt", "prefix 1.txt", ... in m_files; their names.
    QStringList makeFiles(int count, const QString &prefix);
    // The window as the program runs it, listening for the launches.
    struct OpenWindow
    {
        FakePlatform fake;
        Form1 form{fake.platform()};
        WindowJoin join = joinWindow({});
    };
    std::unique_ptr<OpenWindow> openWindow();

    QTemporaryDir m_runtime;
    QTemporaryDir m_files;
};

void TestJoin::initTestCase()
{
    QVERIFY(m_runtime.isValid() && m_files.isValid());
#ifndef Q_OS_WIN
    // A session of the test's own, so that a window the user has open takes nothing.
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
#endif
}

QStringList TestJoin::makeFiles(int count, const QString &prefix)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("%1 %2.txt").arg(prefix).arg(i);
        QFile file(m_files.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        names.append(name);
    }
    return names;
}

std::unique_ptr<TestJoin::OpenWindow> TestJoin::openWindow()
{
    auto window = std::make_unique<OpenWindow>();
    if (window->join.server)
        connect(window->join.server.get(), &HandOverServer::pathsArrived, &window->form, &Form1::appendPaths);
    return window;
}

// One launch after another, each with a name relative to the folder it starts in.
void TestJoin::launchesJoinTheOpenWindowInOrder()
{
    const auto window = openWindow();
    QVERIFY(window->join.server);
    // A second window opened with --join and no files leaves the first one listening.
    QVERIFY(!joinWindow({}).server);
    const QStringList names = makeFiles(5, QStringLiteral("order"));
    QStringList expected;
    for (const QString &name : names) {
        const auto launch = startJoining({name}, m_files.path());
        QVERIFY(endedWell(*launch));
        expected.append(m_files.filePath(name));
    }
    QCOMPARE(listed(window->form), expected);
#ifndef Q_OS_WIN
    // The socket is the user's alone.
    struct stat status{};
    QCOMPARE(stat(QFile::encodeName(m_runtime.filePath(QStringLiteral("listweave-join"))).constData(), &status), 0);
    QCOMPARE(status.st_mode & 0777, 0700u);
#endif
}

// Twenty files as twenty launches started together, as a file manager starts them.
void TestJoin::launchesAtOnceEndInOneList()
{
    const auto window = openWindow();
    QVERIFY(window->join.server);
    const QStringList names = makeFiles(20, QStringLiteral("twenty"));
    std::vector<std::unique_ptr<QProcess>> launches;
    for (const QString &name : names)
        launches.push_back(startJoining({m_files.filePath(name)}, m_files.path()));
    for (const auto &launch : launches)
        QVERIFY(endedWell(*launch));
    QStringList entries = listed(window->form);
    QStringList expected;
    for (const QString &name : names)
        expected.append(m_files.filePath(name));
    entries.sort();
    expected.sort();
    QCOMPARE(entries, expected);
}

void TestJoin::otherMessagesAreIgnored()
{
    const auto window = openWindow();
    QVERIFY(window->join.server);
    const QString file = m_files.filePath(makeFiles(1, QStringLiteral("after")).constFirst());
    for (const QByteArray &bytes : {QByteArray("LWJ1\xff\xff\xff\x7f"), QByteArray(file.toUtf8() + '\n'),
                                    QByteArray(64 * 1024, 'x')}) {
        // The sender waits for the window's answer, which the window gives from this event loop.
        std::atomic<int> taken = -1;
        std::thread sender([&] { taken = handOverToWindow(bytes); });
        const bool answered = QTest::qWaitFor([&] { return taken != -1; }, launchTimeoutMs);
        sender.join();
        QVERIFY(answered);
        QCOMPARE(taken, 0);
    }
    QCOMPARE(window->form.List1->ListCount(), 0);
    // The window still takes the next launch.
    const auto launch = startJoining({file}, m_files.path());
    QVERIFY(endedWell(*launch));
    QCOMPARE(listed(window->form), QStringList{file});
}

// No window listens: the first launch opens one and stays; the later ones hand over and end.
void TestJoin::firstLaunchOpensTheWindowTheOthersJoin()
{
    const QStringList names = makeFiles(4, QStringLiteral("first"));
    const auto first = startJoining({names.constFirst()}, m_files.path());
    QVERIFY(first->waitForStarted());
#ifdef Q_OS_WIN
    QTest::qWait(5000);
#else
    QVERIFY(QTest::qWaitFor([this] { return QFile::exists(m_runtime.filePath(QStringLiteral("listweave-join"))); },
                            launchTimeoutMs));
#endif
    for (const QString &name : names.sliced(1)) {
        const auto launch = startJoining({name}, m_files.path());
        QVERIFY(endedWell(*launch));
    }
    QCOMPARE(first->state(), QProcess::Running);
    first->kill();
    first->waitForFinished();
}

QTEST_MAIN(TestJoin)
#include "tst_join.moc"
