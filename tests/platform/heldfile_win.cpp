/*
 * Opens an existing file for reading with the share mode that Sharing picks, and holds the handle
 * until destruction; a missing or refused file leaves INVALID_HANDLE_VALUE, which isOpen reports.
 */
#include "heldfile.h"

#include <QDir>

#include <windows.h>

namespace {

DWORD shareModeFor(HeldFile::Sharing sharing)
{
    switch (sharing) {
    case HeldFile::Sharing::LetsReplace:
        return FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    case HeldFile::Sharing::Locks:
        return FILE_SHARE_READ;
    case HeldFile::Sharing::KeepsToItself:
        break;
    }
    // Zero shares nothing, so every other open of the file fails while this handle lives.
    return 0;
}

} // namespace

HeldFile::HeldFile(const QString &fileName, Sharing sharing)
    : m_handle(CreateFileW(QDir::toNativeSeparators(fileName).toStdWString().c_str(), GENERIC_READ,
                           shareModeFor(sharing), nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
{
}

HeldFile::~HeldFile()
{
    if (isOpen())
        CloseHandle(m_handle);
}

bool HeldFile::isOpen() const
{
    return m_handle != INVALID_HANDLE_VALUE;
}
