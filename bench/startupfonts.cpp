// A bare Qt window of the main window's size that shows the texts the main window shows, each in
// the font the main window paints it in, read from the file startupprobe --texts writes: the
// fonts, and the faces that fontconfig finds for them, are most of a window's start.
#include "quitonceshown.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QFile texts(app.arguments().value(1));
    if (!texts.open(QIODevice::ReadOnly))
        qFatal("usage: startupfonts TEXTS");
    quitOnceShown();
    QWidget window;
    window.resize(505, 450); // the main window's 7575 x 6750 twips
    auto *layout = new QVBoxLayout(&window);
    while (!texts.atEnd()) {
        const QStringList fields = QString::fromUtf8(texts.readLine()).chopped(1).split(QLatin1Char('\t'));
        if (fields.size() != 3)
            continue;
        auto *label = new QLabel(fields.at(2));
        label->setFont(QFont(fields.at(0), -1));
        QFont font = label->font();
        font.setPointSizeF(fields.at(1).toDouble());
        label->setFont(font);
        layout->addWidget(label);
    }
    window.show();
    return app.exec();
}
