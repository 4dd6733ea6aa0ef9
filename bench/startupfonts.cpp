// A bare Qt window of the main window's size that shows the texts the main window shows, each in a
// standard control of the same kind and in the font the main window paints it in, read from the
// file startupprobe --texts writes: the fonts, the faces that fontconfig finds for them and the
// input method that a text field loads are most of a window's start. The design's face names lead
// to the installed faces as in the program, so that the same faces are drawn.
#include "controls/designfonts.h"
#include "quitonceshown.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QWidget *controlShowing(const QString &kind, const QString &text)
{
    if (kind == QLatin1String("checkbox"))
        return new QCheckBox(text);
    if (kind == QLatin1String("button"))
        return new QPushButton(text);
    if (kind == QLatin1String("field"))
        return new QLineEdit(text);
    if (kind == QLatin1String("group"))
        return new QGroupBox(text);
    return new QLabel(text);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installDesignFontSubstitutions();
    QFile texts(app.arguments().value(1));
    if (!texts.open(QIODevice::ReadOnly))
        qFatal("usage: startupfonts TEXTS");
    quitOnceShown();
    QWidget window;
    window.resize(505, 450); // the main window's 7575 x 6750 twips
    auto *layout = new QVBoxLayout(&window);
    while (!texts.atEnd()) {
        const QStringList fields = QString::fromUtf8(texts.readLine()).chopped(1).split(QLatin1Char('\t'));
        if (fields.size() != 5)
            continue;
        QWidget *control = controlShowing(fields.at(0), fields.at(4));
        QFont font(fields.at(1));
        font.setPointSizeF(fields.at(2).toDouble());
        font.setBold(fields.at(3) == QLatin1String("bold"));
        control->setFont(font);
        layout->addWidget(control);
    }
    window.show();
    return app.exec();
}
