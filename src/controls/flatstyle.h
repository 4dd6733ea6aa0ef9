#pragma once

class QWidget;

// Paints a frame or a drop-down list box flat in its palette colours, as the design's platform
// paints them; the application's style shades their insides, so the colour the design gives
// would not show.
void paintFlat(QWidget *control);
