#pragma once

#include "identity/language.h"

class QCoreApplication;

// Names the running program and its version, and puts the interface in language: the program's
// texts, Qt's own (dialogs, command-line help) and the formats of dates and numbers, for the
// window and the command line alike.
void setUpApplicationIdentity(QCoreApplication &application, Language language);
