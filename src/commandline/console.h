#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

// The console that the command line prints to.

// A window program on Windows starts without a console: this attaches it to the console of the
// program that started it, where it has no output of its own already (a pipe or a file). Does
// nothing elsewhere.
void attachToStartingConsole();

// The program's arguments, its name first: on Linux with every byte of a file name kept; on Windows
// from the wide command line, since argv holds them in the ANSI code page.
QStringList commandLineArguments(int argc, char **argv);

// Whether stream is a terminal (on Windows a console), where a line may be written over.
bool isTerminal(FILE *stream);

// Writes text as it stands: on a Windows console as text, so that every character shows; in a
// pipe or a file on Windows as UTF-8; elsewhere in the locale's encoding.
void printText(FILE *stream, const QString &text);

// Writes text and a line end, as printText writes.
inline void printLine(FILE *stream, const QString &text)
{
    printText(stream, text + QLatin1Char('\n'));
}
