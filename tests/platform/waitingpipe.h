#pragma once

#include <QString>

// The server's end of a named pipe (\\.\pipe\name), waiting for a client for as long as this
// object lives. Windows only.
class WaitingPipe
{
public:
    explicit WaitingPipe(const QString &name);
    ~WaitingPipe();
    WaitingPipe(const WaitingPipe &) = delete;
    WaitingPipe &operator=(const WaitingPipe &) = delete;

    bool isOpen() const;
    // Whether a client has opened the pipe since it was made, whether or not it is still there.
    bool wasOpenedByAClient() const;

private:
    void *m_handle;
};
