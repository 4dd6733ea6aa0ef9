// The program's window started as the program starts it, shown the way startupbench times it.
// With --texts FILE it writes, instead of a time, every text the shown window paints with the font
// it paints it in, one "family<TAB>points<TAB>text" a line, for the same-fonts window to show.
#include "mainwindow/runmainwindow.h"
#include "quitonceshown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

QString paintedText(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (const auto *field = qobject_cast<const QLineEdit *>(widget))
        return field->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        return group->title();
    return {};
}

void writeTextsOnceShown(const QString &fileName)
{
    QTimer::singleShot(0, [fileName] {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(fileName));
        for (const QWidget *window : QApplication::topLevelWidgets()) {
            for (const QWidget *widget : window->findChildren<QWidget *>()) {
                const QString text = paintedText(widget).simplified();
                if (widget->isVisible() && !text.isEmpty())
                    file.write(QStringLiteral("%1\t%2\t%3\n")
                                   .arg(widget->font().family())
                                   .arg(widget->font().pointSizeF())
                                   .arg(text)
                                   .toUtf8());
            }
        }
        QCoreApplication::quit();
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String("--texts"))
        writeTextsOnceShown(arguments.at(2));
    else
        quitOnceShown();
    return runMainWindow(app, chosenLanguage(), {});
}
