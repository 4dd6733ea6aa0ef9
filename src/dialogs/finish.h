#pragma once

#include <QWidget>

#include <functional>

class Browser;
class MessageBoxes;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The completion dialog: confirms that the page was written and, with its box ticked, opens
// the page in the web browser on OK. Closing it unloads it.
class finish : public QWidget
{
    Q_OBJECT

public:
    // pageFileName gives the main window's fname when OK is pressed.
    finish(Browser &browser, MessageBoxes &messages, std::function<QString()> pageFileName);

    QGroupBox *Frame1;
    QLabel *Label1;
    QCheckBox *Check1;
    QPushButton *Command1;

public slots:
    void Command1_Click();

private:
    Browser &m_browser;
    MessageBoxes &m_messages;
    std::function<QString()> m_pageFileName;
};
