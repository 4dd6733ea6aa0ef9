#include "heldfile.h"

#include <QDir>

#include <windows.h>

HeldFile::HeldFile(const QString &fileName, Sharing sharing)
    : m_handle(CreateFileW(QDir::toNativeSeparators(fileName).toStdWString().c_str(), GENERIC_READ,
                           sharing == Sharing::LetsReplace ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE
                                                           : FILE_SHARE_READ,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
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
