/*
 * The console on Windows: a window program takes the console of the program that started it,
 * arguments come from the wide command line, and text reaches a console through WriteConsoleW but
 * a pipe or file as UTF-8.
 */
#include "console.h"

#include <io.h>
#include <windows.h>
#include <shellapi.h>

namespace {

bool hasOutput(DWORD stream)
{
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

HANDLE handleOf(FILE *stream)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

} // namespace

QStringList commandLineArguments(int, char **)
{
    QStringList arguments;
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 0; i < count; ++i)
        arguments.append(QString::fromWCharArray(wide[i]));
    LocalFree(wide);
    return arguments;
}

bool isTerminal(FILE *stream)
{
    DWORD mode = 0;
    return GetConsoleMode(handleOf(stream), &mode);
}

void attachToStartingConsole()
{
    const bool output = hasOutput(STD_OUTPUT_HANDLE);
    const bool errors = hasOutput(STD_ERROR_HANDLE);
    // When both streams already go somewhere, nothing is attached; when attaching fails, the
    // streams stay as they are.
    if ((output && errors) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!output)
        std::freopen("CONOUT$", "w", stdout);
    if (!errors)
        std::freopen("CONOUT$", "w", stderr);
}

void printText(FILE *stream, const QString &text)
{
    // Empties what the FILE holds first, so that text written straight to the console keeps its
    // order.
    std::fflush(stream);
    if (isTerminal(stream)) {
        DWORD written = 0;
        WriteConsoleW(handleOf(stream), text.utf16(), DWORD(text.size()), &written, nullptr);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}
