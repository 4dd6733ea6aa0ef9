// Shows the main window and the completion dialog, as the program shows them, for a screen
// reader's view over AT-SPI; prints "ready" once both are on the screen and ends by itself.
#include "dialogs/finish.h"
#include "mainwindow/form1.h"
#include "platform/fakeplatform.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FakePlatform fake;
    Form1 window(fake.platform());
    window.show();
    finish completion(fake.browser, fake.messages, [] { return QString(); });
    completion.setAttribute(Qt::WA_DeleteOnClose, false);
    completion.show();
    QTimer::singleShot(0, [] { std::puts("ready"); std::fflush(stdout); });
    QTimer::singleShot(60'000, &app, &QApplication::quit); // a check that hangs still ends
    return app.exec();
}
