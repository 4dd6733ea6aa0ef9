#pragma once

class QWidget;

// Keeps every label, button, check box and group box title of a window from clipping its text. Positions and
// sizes are the design's, measured for its fonts; where a face that stands in for a design face
// lays the text out wider, that control's font is narrowed just enough for the text to fit.
void fitTextsInto(QWidget *window);

// Fits one control's text as fitTextsInto does, after the text changed; a text that fits gets
// the control's own font back.
void fitTextInto(QWidget *control);
