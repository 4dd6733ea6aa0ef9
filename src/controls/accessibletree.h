#pragma once

class QWidget;

// Leaves a control that only decorates (a picture, a line, a shape) out of what screen readers
// announce; the controls inside it are announced in its place.
void hideFromScreenReaders(QWidget *control);

// Shapes the accessibility tree as screen readers should read it: a plain top-level widget is a
// frame, not a filler, and decorative controls are left out. Call once, before any window is made.
void installAccessibleTree();
