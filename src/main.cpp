#include "commandline/commandline.h"
#include "commandline/console.h"
#include "files/pathentries.h"
#include "handover/handover.h"
#include "identity/applicationidentity.h"
#include "identity/language.h"
#include "mainwindow/runmainwindow.h"
#include "system/processenvironment.h"
#include "thumbnails/codecsilence.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    prepareProcessEnvironment();
    CodecSilence::installForProgram();
    const QStringList arguments = commandLineArguments(argc, argv);
    // Read once to choose the kind of application and the language, then again in that language.
    const CommandLine firstReading(arguments);
    const Language language = chosenLanguage(firstReading.languageName());
    matchLocaleFormatsTo(language);
    if (!firstReading.opensWindow()) {
        attachToStartingConsole();
        QCoreApplication app(argc, argv); // no display needed
        setUpApplicationIdentity(app, language);
        return CommandLine(arguments).runWithoutWindow();
    }

    QApplication app(argc, argv);
    const QStringList paths = firstReading.windowPaths();
    if (!firstReading.joinsWindow())
        return runMainWindow(app, language, paths);
    // The window that is open for the session may have started in another folder.
    QStringList absolutePaths;
    for (const QString &path : paths)
        absolutePaths.append(absolutePathOf(path));
    const WindowJoin join = joinWindow(absolutePaths);
    if (join.handedOver)
        return 0;
    return runMainWindow(app, language, absolutePaths, join.server.get());
}
