#pragma once

#include <QString>

// text as a message shows it, on a terminal or in a window: each control character (a line break,
// a tab, a terminal's escape or bell) as U+FFFD, so that a name or an entry in a message neither
// breaks its line nor reaches a terminal as a command.
QString withControlsShown(QString text);
