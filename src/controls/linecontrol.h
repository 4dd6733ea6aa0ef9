#pragma once

#include <QColor>
#include <QWidget>

// A straight line between two points of its container, which it covers without taking input.
class LineControl : public QWidget
{
    Q_OBJECT

public:
    LineControl(QPoint from, QPoint to, const QColor &colour, int width, QWidget *container);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint m_from;
    QPoint m_to;
    QColor m_colour;
    int m_width;
};
