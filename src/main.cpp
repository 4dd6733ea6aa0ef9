#include "commandline/commandline.h"
#include "mainwindow/form1.h"
#include "identity/applicationidentity.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    CommandLine commandLine(CommandLine::argumentsOf(argc, argv));
    if (!commandLine.opensWindow()) {
        QCoreApplication app(argc, argv); // no display needed
        setUpApplicationIdentity(app);
        return commandLine.runWithoutWindow();
    }

    QApplication app(argc, argv);
    setUpApplicationIdentity(app);
    QtDialogBackend dialogs;
    QtMessageBoxes messages;
    DesktopBrowser browser;
    ProcessLauncher launcher;
    Registry registry = Registry::forThisSystem();
    Drives drives = Drives::forThisSystem();
    const Platform platform{dialogs, messages, browser, launcher, registry, drives};

    Form1 window(platform);
    if (!commandLine.windowPaths().isEmpty())
        window.appendPaths(commandLine.windowPaths()); // "Open with"
    window.show();
    return app.exec();
}
