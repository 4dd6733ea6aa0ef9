#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// Modal message boxes with one OK button.
class MessageBoxes
{
public:
    enum Style { Plain = 0, Warning = 48 }; // the classic message box styles: OK alone, OK with the warning icon

    virtual ~MessageBoxes() = default;
    // An empty title shows the application's name.
    virtual void show(QWidget *parent, const QString &text, Style style, const QString &title) = 0;
};

class QtMessageBoxes : public MessageBoxes
{
    Q_DECLARE_TR_FUNCTIONS(QtMessageBoxes)

public:
    void show(QWidget *parent, const QString &text, Style style, const QString &title) override;
};
