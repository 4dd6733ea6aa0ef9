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

MessageBoxes::Answer QtMessageBoxes::ask(QWidget *parent, const Question &question)
{
    QMessageBox box(QMessageBox::Question, question.title, question.text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setButtonText(QMessageBox::Yes, question.yes);
    box.setButtonText(QMessageBox::No, question.no);
    box.setButtonText(QMessageBox::Cancel, question.cancel);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Yes;
    case QMessageBox::No:
        return No;
    default:
        return Cancel;
    }
}
