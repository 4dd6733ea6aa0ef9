#pragma once

class QCoreApplication;

// Names the running program and its version, and makes Qt's own texts (dialogs, command-line
// help) Chinese, for the window and the command line alike.
void setUpApplicationIdentity(QCoreApplication &application);
