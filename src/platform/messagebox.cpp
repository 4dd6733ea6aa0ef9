/*
 * Modal message boxes on QMessageBox. The shared show() first replaces control characters in the
 * text and title, then hands them to display(). ask() builds a Yes, No and Cancel question whose
 * captions come from the caller.
 */
#include "messagebox.h"

#include "identity/messagetext.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

void MessageBoxes::show(QWidget *parent, const QString &text, Style style, const QString &title)
{
    display(parent, withControlsShown(text), style, withControlsShown(title));
}

void QtMessageBoxes::display(QWidget *parent, const QString &text, Style style, const QString &title)
{
    // Any style other than Warning shows no icon.
    QMessageBox box(style == Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    title.isEmpty() ? QCoreApplication::applicationName() : title, text,
                    QMessageBox::Ok, parent);
    // The OK caption goes through tr(), so a translation can replace it.
    box.button(QMessageBox::Ok)->setText(tr("确定"));
    box.exec();
}

MessageBoxes::Answer QtMessageBoxes::ask(QWidget *parent, const Question &question)
{
    const QMessageBox::StandardButtons buttons =
        QMessageBox::Yes | QMessageBox::Cancel | (question.no.isEmpty() ? QMessageBox::NoButton : QMessageBox::No);
    QMessageBox box(QMessageBox::Question, question.title, question.text, buttons, parent);
    box.button(QMessageBox::Yes)->setText(question.yes);
    if (!question.no.isEmpty())
        box.button(QMessageBox::No)->setText(question.no);
    box.button(QMessageBox::Cancel)->setText(question.cancel);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and closing the window both come back as Cancel, which the default branch returns.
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
