/*
 * Builds the desktop's platform services in this stack frame, shows the main window with them and
 * runs the event loop; everything the window borrows lives until exec returns.
 */
#include "runmainwindow.h"

#include "form1.h"
#include "handover/handover.h"
#include "identity/applicationidentity.h"

#include <QApplication>
#include <QTimer>

int runMainWindow(QApplication &app, Language language, const QStringList &paths, HandOverServer *joins)
{
    setUpApplicationIdentity(app, language);
    QtDialogBackend dialogs;
    QtMessageBoxes messages;
    DesktopBrowser browser;
    ProcessLauncher launcher;
    // Owned here and lent by reference through Platform, so it outlives the window.
    const std::unique_ptr<Registry> registry = Registry::forThisSystem();
    Drives drives = Drives::forThisSystem();
    const Platform platform{dialogs, messages, browser, launcher, *registry, drives};

    Form1 window(platform);
    window.show();
    // "Open with", once the window is up: a single page brings a question over it.
    if (!paths.isEmpty())
        QTimer::singleShot(0, &window, [&window, paths] { window.appendPaths(paths); });
    // Paths from later launches are appended as drops for as long as the window exists.
    if (joins)
        QObject::connect(joins, &HandOverServer::pathsArrived, &window, &Form1::appendPaths);
    return app.exec();
}
