#include "runmainwindow.h"

#include "form1.h"
#include "identity/applicationidentity.h"

#include <QApplication>

int runMainWindow(QApplication &app, const QStringList &paths)
{
    setUpApplicationIdentity(app);
    QtDialogBackend dialogs;
    QtMessageBoxes messages;
    DesktopBrowser browser;
    ProcessLauncher launcher;
    Registry registry = Registry::forThisSystem();
    Drives drives = Drives::forThisSystem();
    const Platform platform{dialogs, messages, browser, launcher, registry, drives};

    Form1 window(platform);
    if (!paths.isEmpty())
        window.appendPaths(paths);
    window.show();
    return app.exec();
}
