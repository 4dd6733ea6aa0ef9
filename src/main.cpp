#include "mainwindow/form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Listweave"));
    QApplication::setApplicationVersion(QStringLiteral(LISTWEAVE_VERSION_TEXT));

    QtDialogBackend dialogs;
    QtMessageBoxes messages;
    DesktopBrowser browser;
    ProcessLauncher launcher;
    Registry registry = Registry::forThisSystem();
    Drives drives = Drives::forThisSystem();
    const Platform platform{dialogs, messages, browser, launcher, registry, drives};

    Form1 window(platform);
    window.show();
    return app.exec();
}
