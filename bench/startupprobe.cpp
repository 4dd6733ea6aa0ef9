// The program's window started as the program starts it, shown the way startupbench times it.
#include "mainwindow/runmainwindow.h"
#include "quitonceshown.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    quitOnceShown();
    return runMainWindow(app, chosenLanguage(), {});
}
