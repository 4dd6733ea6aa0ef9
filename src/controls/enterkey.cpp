/*
 * Puts one event filter on the window and on each push button it holds at the time of the call.
 * Enter clicks the focused push button, and Enter that reaches the window itself clicks the
 * default button while it is enabled. The filter is a child of the window and is deleted with it.
 */
#include "enterkey.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace {

bool isEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // Keypad Enter carries the keypad modifier, which is masked out so that it counts as plain
    // Enter. With Shift, Ctrl or Alt held, the key is left alone.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

class EnterPressesButtons : public QObject
{
public:
    EnterPressesButtons(QWidget *window, QAbstractButton *defaultButton)
        : QObject(window)
        , m_window(window)
        , m_defaultButton(defaultButton)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!isEnter(event))
            return false;
        if (auto *button = qobject_cast<QPushButton *>(watched)) {
            button->click();
            // Returning true consumes the key, so the button does not also handle it.
            return true;
        }
        // Keys that the focused control leaves unused come on to the window.
        if (watched == m_window && m_defaultButton && m_defaultButton->isEnabled()) {
            m_defaultButton->click();
            return true;
        }
        return false;
    }

private:
    QWidget *m_window;
    // QPointer turns null if the default button is destroyed, so a deleted button is never
    // clicked.
    QPointer<QAbstractButton> m_defaultButton;
};

} // namespace

void pressButtonsWithEnter(QWidget *window, QAbstractButton *defaultButton)
{
    auto *filter = new EnterPressesButtons(window, defaultButton);
    window->installEventFilter(filter);
    for (QPushButton *button : window->findChildren<QPushButton *>())
        button->installEventFilter(filter);
}
