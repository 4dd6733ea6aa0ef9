#pragma once

class QAbstractButton;
class QWidget;

// Lets Enter and keypad Enter press the focused push button of window, as on the design's
// platform (Qt leaves that to Space outside dialogs). With defaultButton, Enter on any other
// control that does not use the key presses that button.
void pressButtonsWithEnter(QWidget *window, QAbstractButton *defaultButton = nullptr);
