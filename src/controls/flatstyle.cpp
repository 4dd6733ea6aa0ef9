#include "flatstyle.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

void paintFlat(QWidget *control)
{
    // Qt's own "Windows" style, built into every Qt, fills these controls with plain colours.
    static QStyle *const flat = [] {
        QStyle *style = QStyleFactory::create(QStringLiteral("Windows"));
        style->setParent(qApp);
        return style;
    }();
    control->setStyle(flat);
}
