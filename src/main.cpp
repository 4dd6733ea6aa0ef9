#include "commandline/commandline.h"
#include "identity/applicationidentity.h"
#include "mainwindow/runmainwindow.h"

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
    return runMainWindow(app, commandLine.windowPaths());
}
