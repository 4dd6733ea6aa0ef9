// A bare Qt window of the main window's size, shown the way startupbench times the program.
#include "quitonceshown.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    quitOnceShown();
    QWidget window;
    window.resize(505, 450); // the main window's 7575 x 6750 twips
    window.show();
    return app.exec();
}
