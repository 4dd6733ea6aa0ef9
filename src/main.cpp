#include "commandline/commandline.h"
#include "mainwindow/form1.h"
#include "identity/applicationidentity.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const QStringList arguments = CommandLine::argumentsOf(argc, argv);
    // Read once to choose the kind of application and the language, then again in that language.
    const CommandLine firstReading(arguments);
    const Language language = chosenLanguage(firstReading.languageName());
    matchLocaleFormatsTo(language);
    if (!firstReading.opensWindow()) {
        QCoreApplication app(argc, argv); // no display needed
        setUpApplicationIdentity(app, language);
        return CommandLine(arguments).runWithoutWindow();
    }

    QApplication app(argc, argv);
    setUpApplicationIdentity(app, language);
    const CommandLine commandLine(arguments);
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
