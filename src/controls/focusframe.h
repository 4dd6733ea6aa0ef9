#pragma once

#include <QPointer>
#include <QWidget>

// A focus frame that shows on every background: a black ring around a white one, drawn around
// the window's focused control. As on the design's platform, it appears once the keyboard is
// used in the window, so a window used with the mouse looks as designed.
class FocusFrame : public QWidget
{
    Q_OBJECT

public:
    explicit FocusFrame(QWidget *window);

    static constexpr int ringWidth = 2;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow(QWidget *focused);

    QWidget *m_window;
    QPointer<QWidget> m_target;
    bool m_keyboardUsed = false;
};
