/*
 * Draws a two-ring frame around the focused control of one window, once a key has been pressed in
 * that window. An application-wide event filter notices that first key press and the moves,
 * resizes, hides and shows of the current target. The application's focus signal retargets the
 * frame. follow() reparents the frame onto the target's parent and makes it ringWidth larger than
 * the control on each side.
 */
#include "focusframe.h"

#include "accessibletree.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

FocusFrame::FocusFrame(QWidget *window)
    : QWidget(window)
    , m_window(window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hideFromScreenReaders(this);
    hide();
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { follow(now); });
}

bool FocusFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Only the first key press in this window switches the frame on, and it stays on afterwards.
    if (event->type() == QEvent::KeyPress && !m_keyboardUsed && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == m_window) {
        m_keyboardUsed = true;
        follow(QApplication::focusWidget());
    }
    // The frame moves and goes with its control.
    if (watched == m_target && (event->type() == QEvent::Move || event->type() == QEvent::Resize
                                || event->type() == QEvent::Hide || event->type() == QEvent::Show))
        follow(m_target);
    // No event is ever consumed, so every control still receives its own events.
    return false;
}

void FocusFrame::follow(QWidget *focused)
{
    m_target = focused;
    if (!m_keyboardUsed || !focused || focused == m_window || focused->window() != m_window || !focused->isVisible()) {
        hide();
        return;
    }
    // On the control's own parent, so that it stands above the control's neighbours too.
    setParent(focused->parentWidget());
    // With ringWidth 2, a control at (10,10) of size 80×20 gets a frame at (8,8) of size 84×24.
    setGeometry(focused->geometry().adjusted(-ringWidth, -ringWidth, ringWidth, ringWidth));
    show();
    raise();
}

void FocusFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    // A one-pixel pen's rectangle covers one pixel more than its size, so the -1 keeps the black
    // ring inside the widget. The white ring lies one pixel further in.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::white);
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

#include "moc_focusframe.cpp"
