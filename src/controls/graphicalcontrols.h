#pragma once

#include <QList>

class QWidget;

// Labels, lines and shapes are drawn on their container's own surface, beneath every control that
// is a window of its own (text boxes, lists, buttons, check boxes, frames, picture boxes). Given
// graphical controls from the lowest to the highest, puts them beneath the other controls of
// their containers, keeping that order among themselves.
void placeBeneathWindowedControls(const QList<QWidget *> &graphicalControls);
