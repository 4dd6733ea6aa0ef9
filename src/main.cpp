#include "commandline/commandline.h"
#include "mainwindow/form1.h"
#include "identity/applicationidentity.h"

#include <QApplication>
#include <QTimer>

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
    window.show();
    // "Open with", once the window is up: a single page brings a question over it.
    if (!commandLine.windowPaths().isEmpty())
        QTimer::singleShot(0, &window, [&window, &commandLine] { window.appendPaths(commandLine.windowPaths()); });
    return app.exec();
}
