#include "messagebox.h"

#include <QCoreApplication>
#include <QMessageBox>

void QtMessageBoxes::show(QWidget *parent, const QString &text, Style style, const QString &title)
{
    QMessageBox box(style == Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    title.isEmpty() ? QCoreApplication::applicationName() : title, text,
                    QMessageBox::Ok, parent);
    box.setButtonText(QMessageBox::Ok, tr("确定"));
    box.exec();
}
