#pragma once

#include <QFont>

class QWidget;

// The design names its fonts by their Windows face names ("楷体_GB2312", "宋体", "幼圆"). They are
// shown through installed CJK fonts by substitution, while a font still reports its design name.
void installDesignFontSubstitutions();

QFont designFont(const QString &face, qreal points, bool bold = false);

// Gives a control a font face and size; bold, italic and the rest stay as they are.
void setFaceAndSize(QWidget *target, const QString &face, qreal points);
