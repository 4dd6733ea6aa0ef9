/*
 * Windows side of the hand-over, over a named pipe for each user and session that only the user's
 * SID may open. listen makes the pipe's single instance, which fails when a window of the session
 * holds it already. A Listener thread then serves launches one at a time, reading each whole
 * message, queuing pathsArrived onto the owner's thread, and answering one byte. handOverToWindow
 * opens the pipe, waiting while another launch has it, writes the message and reads the answer.
 */
#include "handover.h"

#include "handovermessage.h"

#include <QDir>

#include <atomic>
#include <thread>

#include <windows.h>

#include <sddl.h>

namespace {

constexpr DWORD timeoutMs = 5000;
constexpr DWORD bufferSize = 64 * 1024;
constexpr char taken = '\1';

DWORD sessionId()
{
    DWORD id = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &id);
    return id;
}

// The user's SID as text ("S-1-5-21-..."); empty when it cannot be read.
QString userSid()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    QString sid;
    DWORD size = 0;
    // This first call only learns the size of the TOKEN_USER data; its failure is expected.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    QByteArray user(qsizetype(size), '\0');
    wchar_t *text = nullptr;
    if (size && GetTokenInformation(token, TokenUser, user.data(), size, &size)
        && ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER *>(user.data())->User.Sid, &text)) {
        sid = QString::fromWCharArray(text);
        // The text ConvertSidToStringSidW allocates must be freed with LocalFree.
        LocalFree(text);
    }
    CloseHandle(token);
    return sid;
}

// One pipe for each user in each session.
std::wstring pipeName()
{
    return QStringLiteral("\\\\.\\pipe\\listweave-join-%1-%2").arg(userSid()).arg(sessionId()).toStdWString();
}

bool readWhole(HANDLE pipe, char *data, DWORD size)
{
    DWORD done = 0;
    // A read or write that moves fewer bytes than asked counts as failure, like readWhole's.
    return ReadFile(pipe, data, size, &done, nullptr) && done == size;
}

bool writeWhole(HANDLE pipe, const char *data, DWORD size)
{
    DWORD done = 0;
    return WriteFile(pipe, data, size, &done, nullptr) && done == size;
}

} // namespace

// The pipe's one instance, served by a thread of its own: a launch connects, sends its message,
// and waits for the answer that its paths were handed on.
class HandOverServer::Listener
{
public:
    Listener(HandOverServer *owner, HANDLE pipe, std::wstring name)
        : m_owner(owner), m_pipe(pipe), m_name(std::move(name)), m_thread([this] { serve(); })
    {
    }

    ~Listener()
    {
        // Set before the wake-up, so the thread sees it once ConnectNamedPipe returns and leaves
        // its loop.
        m_stopping = true;
        // Wakes the thread from its wait for a launch.
        const HANDLE wake = CreateFileW(m_name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (wake != INVALID_HANDLE_VALUE)
            CloseHandle(wake);
        m_thread.join();
        CloseHandle(m_pipe);
    }

private:
    void serve()
    {
        while (!m_stopping) {
            // ERROR_PIPE_CONNECTED means a client connected between DisconnectNamedPipe and this
            // call, which is a connection too.
            const bool connected = ConnectNamedPipe(m_pipe, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED;
            if (connected && !m_stopping)
                receive();
            // Disconnecting after each client frees the one instance for the next launch.
            DisconnectNamedPipe(m_pipe);
        }
    }

    void receive()
    {
        HandOverReader reader;
        QByteArray chunk(bufferSize, '\0');
        HandOverReader::Status status = HandOverReader::Status::Incomplete;
        while (status == HandOverReader::Status::Incomplete) {
            DWORD done = 0;
            // A failed read, or the end of data before the message is whole, drops it without an
            // answer.
            if (!ReadFile(m_pipe, chunk.data(), bufferSize, &done, nullptr) || done == 0)
                return;
            // Only the bytes read are passed on; a 70,000-byte message may arrive as 65,536 bytes
            // and then 4,464.
            status = reader.add(chunk.first(done));
        }
        if (status != HandOverReader::Status::Complete)
            return;
        // The signal is emitted on the owner's thread through its event loop, not on this one; the
        // lambda holds its own copy of the paths.
        QMetaObject::invokeMethod(m_owner, [owner = m_owner, paths = reader.paths()] { emit owner->pathsArrived(paths); },
                                  Qt::QueuedConnection);
        // FlushFileBuffers waits until the launch has read the answer, so the DisconnectNamedPipe
        // that follows cannot discard it.
        writeWhole(m_pipe, &taken, 1);
        FlushFileBuffers(m_pipe);
    }

    HandOverServer *m_owner;
    HANDLE m_pipe;
    std::wstring m_name;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

HandOverServer::HandOverServer() = default;
HandOverServer::~HandOverServer() = default;

std::unique_ptr<HandOverServer> HandOverServer::listen()
{
    const QString sid = userSid();
    if (sid.isEmpty())
        return nullptr;
    // Only the user may open the pipe: full access for the user's SID, nobody else.
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // The P flag blocks inherited entries, and the single allow entry gives GA, generic all
    // access, to the user's SID.
    const std::wstring sddl = QStringLiteral("D:P(A;;GA;;;%1)").arg(sid).toStdWString();
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
        return nullptr;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    const std::wstring name = pipeName();
    // The first instance, or none: another window of the session listens already.
    const HANDLE pipe = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                         PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
                                         1, bufferSize, bufferSize, 0, &attributes);
    // The pipe has taken the descriptor by now, so it is freed whether or not the pipe was made.
    LocalFree(descriptor);
    if (pipe == INVALID_HANDLE_VALUE)
        return nullptr;
    std::unique_ptr<HandOverServer> server(new HandOverServer);
    server->m_listener = std::make_unique<Listener>(server.get(), pipe, name);
    return server;
}

bool handOverToWindow(const QByteArray &message)
{
    const std::wstring name = pipeName();
    const auto open = [&name] {
        return CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
    };
    HANDLE pipe = open();
    // The one instance is busy with another launch: wait for its turn.
    if (pipe == INVALID_HANDLE_VALUE && GetLastError() == ERROR_PIPE_BUSY && WaitNamedPipeW(name.c_str(), timeoutMs))
        pipe = open();
    if (pipe == INVALID_HANDLE_VALUE)
        return false;
    char answer = 0;
    const bool handedOver = writeWhole(pipe, message.constData(), DWORD(message.size()))
                            && readWhole(pipe, &answer, 1) && answer == taken;
    CloseHandle(pipe);
    return handedOver;
}

QString handOverLockFile()
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("listweave-join-%1.lock").arg(sessionId()));
}
