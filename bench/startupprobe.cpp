// The program's window started as the program starts it, shown the way startupbench times it.
// With --texts FILE it writes, instead of a time, every text the shown window paints with the kind
// of control and the font it paints it in, one "kind<TAB>family<TAB>points<TAB>weight<TAB>text" a
// line (weight "bold" or "normal"), for the same-fonts window to show.
#include "mainwindow/runmainwindow.h"
#include "quitonceshown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// The text a control paints, after the kind of standard control that paints it so.
QString paintedText(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return QStringLiteral("label\t") + label->text().simplified();
    if (const auto *box = qobject_cast<const QCheckBox *>(widget))
        return QStringLiteral("checkbox\t") + box->text().simplified();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return QStringLiteral("button\t") + button->text().simplified();
    if (const auto *field = qobject_cast<const QLineEdit *>(widget))
        return QStringLiteral("field\t") + field->text().simplified();
    if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        return QStringLiteral("group\t") + group->title().simplified();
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
                const QString kindAndText = paintedText(widget);
                if (widget->isVisible() && !kindAndText.endsWith(QLatin1Char('\t')) && !kindAndText.isEmpty())
                    file.write(QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                                   .arg(kindAndText.section(QLatin1Char('\t'), 0, 0), widget->font().family())
                                   .arg(widget->font().pointSizeF())
                                   .arg(widget->font().bold() ? QLatin1String("bold") : QLatin1String("normal"))
                                   .arg(kindAndText.section(QLatin1Char('\t'), 1))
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
