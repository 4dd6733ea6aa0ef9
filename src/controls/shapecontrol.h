#pragma once

#include "page/styleconversions.h"

#include <QWidget>

// A rectangle outline with a transparent interior, drawn over the controls beneath it.
class ShapeControl : public QWidget
{
    Q_OBJECT

public:
    explicit ShapeControl(QWidget *parent = nullptr);

    ColourValue BorderColor() const { return m_borderColour; }
    void setBorderColor(ColourValue colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ColourValue m_borderColour = 0;
};
