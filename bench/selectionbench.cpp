// Drives the main window's own handlers, headless, over a directory of many files: opening it,
// adding every file, a duplicate test, removing half, clearing; then a drop of 10,000 of them.
#include "mainwindow/form1.h"
#include "platform/memoryregistry.h"
#include "controls/listcontrol.h"
#include "selection/directorylist.h"
#include "selection/filelist.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

namespace {

// Cancels every dialog and counts the message boxes.
class SilentPlatform : public DialogBackend, public MessageBoxes, public Browser, public ProgramLauncher
{
public:
    std::optional<ColourValue> chooseColour(QWidget *, ColourValue) override { return std::nullopt; }
    std::optional<FontChoice> chooseFont(QWidget *, const FontChoice &, bool) override { return std::nullopt; }
    std::optional<SaveChoice> chooseSaveFile(QWidget *, const SaveRequest &) override { return std::nullopt; }
    std::optional<QString> chooseOpenFile(QWidget *, const FileRequest &) override { return std::nullopt; }
    // Counts each message box shown. The duplicate test below expects exactly one.
    void display(QWidget *, const QString &, Style, const QString &) override { ++messages; }
    // Each question is answered with Cancel, so no handler goes on to an action that needs a
    // user's choice.
    Answer ask(QWidget *, const Question &) override { return Cancel; }
    bool navigate(const QUrl &) override { return false; }
    bool isOrdinaryFile(const QString &) const override { return false; }
    bool start(const QString &) override { return false; }

    int messages = 0;
};

// Times a single run, not a median. The processEvents call is inside the timing, so queued view
// updates are counted.
double milliseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    QCoreApplication::processEvents(); // the views catch up, as they would on screen
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before QApplication is constructed, because the platform plugin is chosen at
    // construction. The window can then show with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = 100000;
    QTemporaryDir dir;
    // Creates 100,000 empty files, IMG_000000.jpg to IMG_099999.jpg. Each QFile is a temporary
    // that closes at the end of its statement.
    for (int i = 0; i < count; ++i)
        QFile(dir.filePath(QStringLiteral("IMG_%1.jpg").arg(i, 6, 10, QLatin1Char('0')))).open(QIODevice::WriteOnly);

    SilentPlatform silent;
    MemoryRegistry registry;
    Drives drives({{QStringLiteral("/"), QStringLiteral("/")}});
    // The one silent object fills all four dialog and launcher roles.
    const Platform platform{silent, silent, silent, silent, registry, drives};
    Form1 form(platform);
    form.show();

    QTextStream out(stdout);
    const auto report = [&](const char *op, double ms) {
        out << QStringLiteral("selection op=%1 n=%2 ms=%3").arg(QLatin1String(op)).arg(count).arg(ms, 0, 'f', 1) << Qt::endl;
    };
    // Setting Dir1's path fills File1 with the folder's files. The check that follows fails unless
    // all 100,000 were listed.
    report("list_dir", milliseconds([&] { form.Dir1->setPath(dir.path()); }));
    if (form.File1->ListCount() != count)
        qFatal("listed %d files", form.File1->ListCount());
    // With every file selected, Command4 must move all of them into List1, as the count check
    // further down requires.
    form.File1->selectAll();
    form.File1->setListIndex(0);
    report("add", milliseconds([&] { form.Command4_Click(); }));
    // This file is already in List1 from the add, so the double-click must be refused with one
    // message and must leave List1 unchanged.
    form.File1->setListIndex(count / 2);
    report("duplicate_test", milliseconds([&] { form.File1_DblClick(); }));
    if (silent.messages != 1 || form.List1->ListCount() != count)
        qFatal("the duplicate test did not find the file");

    // Selects rows 0, 2, 4 and so on, which is 50,000 rows. ClearAndSelect drops any earlier
    // selection, so removal must leave exactly count / 2 entries.
    QItemSelection everyOther;
    for (int row = 0; row < count; row += 2)
        everyOther.select(form.List1->model()->index(row, 0), form.List1->model()->index(row, 0));
    form.List1->selectionModel()->select(everyOther, QItemSelectionModel::ClearAndSelect);
    report("remove_half", milliseconds([&] { form.Command5_Click(); }));
    if (form.List1->ListCount() != count / 2)
        qFatal("removed %d entries", count - form.List1->ListCount());
    // The drop check below expects List1 to hold only the dropped files, so this must leave it
    // empty.
    report("clear", milliseconds([&] { form.Command1_Click(); }));

    // 10,000 files dropped from a file manager, through the window's own drop event.
    const int dropped = 10000;
    QList<QUrl> urls;
    for (int i = 0; i < dropped; ++i)
        urls << QUrl::fromLocalFile(dir.filePath(QStringLiteral("IMG_%1.jpg").arg(i * 10, 6, 10, QLatin1Char('0'))));
    QMimeData data;
    data.setUrls(urls);
    const double dropMs = milliseconds([&] {
        // The drag-enter event is sent before the drop, as in a real drag, so the window gets the
        // chance to accept the drag first.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &drop);
    });
    if (form.List1->ListCount() != dropped)
        qFatal("the drop added %d files", form.List1->ListCount());
    out << QStringLiteral("drop files=%1 ms=%2").arg(dropped).arg(dropMs, 0, 'f', 1) << Qt::endl;
    return 0;
}
