#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// Modal message boxes: with one OK button, or a question with three.
class MessageBoxes
{
public:
    enum Style { Plain = 0, Warning = 48 }; // the classic message box styles: OK alone, OK with the warning icon
    enum Answer { Cancel = 2, Yes = 6, No = 7 }; // the classic message box's answers

    // A question answered by one of three buttons, captioned for what each does; without a
    // caption for No, by one of two.
    struct Question
    {
        QString title;
        QString text;
        QString yes;
        QString no;
        QString cancel;
    };

    virtual ~MessageBoxes() = default;
    // An empty title shows the application's name. The text's control characters, which a name in
    // it may bring, show as U+FFFD.
    void show(QWidget *parent, const QString &text, Style style, const QString &title);
    // Closing the box without a button answers Cancel.
    virtual Answer ask(QWidget *parent, const Question &question) = 0;

protected:
    virtual void display(QWidget *parent, const QString &text, Style style, const QString &title) = 0;
};

class QtMessageBoxes : public MessageBoxes
{
    Q_DECLARE_TR_FUNCTIONS(QtMessageBoxes)

public:
    Answer ask(QWidget *parent, const Question &question) override;

protected:
    void display(QWidget *parent, const QString &text, Style style, const QString &title) override;
};
