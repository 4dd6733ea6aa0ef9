#pragma once

#include <QString>

#include <cstdio>

// The console that the command line prints to.

// A window program on Windows starts without a console: this attaches it to the console of the
// program that started it, where it has no output of its own already (a pipe or a file). Does
// nothing elsewhere.
void attachToStartingConsole();

// Writes text and a line end: on a Windows console as text, so that every character shows; in a
// pipe or a file on Windows as UTF-8; elsewhere in the locale's encoding.
void printLine(FILE *stream, const QString &text);
