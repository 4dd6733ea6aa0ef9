#include "commandline/commandline.h"
#include "identity/applicationidentity.h"
#include "identity/language.h"
#include "mainwindow/runmainwindow.h"
#include "thumbnails/codecsilence.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    CodecSilence::installForProgram();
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
    return runMainWindow(app, language, CommandLine(arguments).windowPaths());
}
