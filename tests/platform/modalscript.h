#pragma once

// Answers modal windows from a test, one step at a time: each step acts as soon as the window it
// waits for is the active modal widget. Whatever is still open after ten seconds is rejected, so
// a test never waits for ever.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

class ModalScript
{
public:
    // A step gets the active modal widget and returns true when it acted on it.
    using Step = std::function<bool(QWidget *modal)>;

    explicit ModalScript(QList<Step> steps)
        : m_steps(std::move(steps))
    {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start(20);
    }

    bool finished() const { return m_next == m_steps.size(); }

private:
    void tick()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!finished() && modal && !m_stepDue) {
            // The step runs outside this timer's event: it may open the next modal window and
            // wait inside it, and a timer does not fire again while its own event is handled.
            m_stepDue = true;
            QTimer::singleShot(0, [this] { runNextStep(); });
        }
        if (m_clock.elapsed() > 10000) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        }
    }

    void runNextStep()
    {
        m_stepDue = false;
        QWidget *modal = QApplication::activeModalWidget();
        const Step &step = m_steps.at(m_next++); // the next one is due while this one waits
        if (!modal || !step(modal))
            --m_next;
    }

    QList<Step> m_steps;
    qsizetype m_next = 0;
    bool m_stepDue = false;
    QTimer m_timer;
    QElapsedTimer m_clock;
};
