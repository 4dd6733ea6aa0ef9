#pragma once

#include "identity/language.h"

#include <QStringList>

class HandOverServer;
class QApplication;

// Opens the main window on this desktop in language, with paths in its list as if dropped on it
// ("Open with"), and runs it until the program ends; returns the exit status. The program and
// its start-up benchmark both start the window through this. The paths that joins hands over
// (launches with --join) are appended as a drop of them would be.
int runMainWindow(QApplication &app, Language language, const QStringList &paths, HandOverServer *joins = nullptr);
