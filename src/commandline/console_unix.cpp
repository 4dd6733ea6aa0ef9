/*
 * The console on Unix: there is nothing to attach, each argument is decoded name by name, and text
 * is written in the locale's encoding.
 */
#include "console.h"

#include "system/filenamebytes.h"

#include <unistd.h>

void attachToStartingConsole()
{
}

QStringList commandLineArguments(int argc, char **argv)
{
    QStringList arguments;
    // argv[0] is included, so the program's name comes first.
    for (int i = 0; i < argc; ++i)
        arguments.append(decodeFileName(argv[i]));
    return arguments;
}

bool isTerminal(FILE *stream)
{
    return ::isatty(::fileno(stream));
}

void printText(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}
