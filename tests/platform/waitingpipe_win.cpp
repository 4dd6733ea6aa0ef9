#include "waitingpipe.h"

#include <windows.h>

WaitingPipe::WaitingPipe(const QString &name)
    : m_handle(CreateNamedPipeW((QStringLiteral("\\\\.\\pipe\\") + name).toStdWString().c_str(),
                                PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED, PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr))
{
}

WaitingPipe::~WaitingPipe()
{
    if (isOpen())
        CloseHandle(m_handle);
}

bool WaitingPipe::isOpen() const
{
    return m_handle != INVALID_HANDLE_VALUE;
}

// Asking to wait for a client tells: a client that came and went leaves ERROR_NO_DATA, one still
// there ERROR_PIPE_CONNECTED; with none, the wait begins, and is called off.
bool WaitingPipe::wasOpenedByAClient() const
{
    OVERLAPPED waiting{};
    waiting.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const bool waits = !ConnectNamedPipe(m_handle, &waiting) && GetLastError() == ERROR_IO_PENDING;
    if (waits)
        CancelIo(m_handle);
    CloseHandle(waiting.hEvent);
    return !waits;
}
