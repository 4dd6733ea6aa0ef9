#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

// The registry's classic open, query and close calls, with their constants and result codes. The
// About box looks up the system information tool through them.
class Registry
{
public:
    using Handle = quint32;
    static constexpr Handle HKEY_CURRENT_USER = 0x80000001;
    static constexpr Handle HKEY_LOCAL_MACHINE = 0x80000002;
    static constexpr quint32 KEY_READ = 0x20019;
    static constexpr quint32 KEY_ALL_ACCESS = 0xF003F;
    static constexpr quint32 REG_SZ = 1;
    static constexpr quint32 REG_DWORD = 4;
    static constexpr long ERROR_SUCCESS = 0;
    static constexpr long ERROR_FILE_NOT_FOUND = 2;
    static constexpr long ERROR_ACCESS_DENIED = 5;
    static constexpr long ERROR_INVALID_HANDLE = 6;
    static constexpr long ERROR_MORE_DATA = 234;

    virtual ~Registry() = default;

    // The registry of this system: Windows' own; elsewhere one that holds the system-information
    // program found on PATH, if any, where Windows keeps the path of its tool.
    static std::unique_ptr<Registry> forThisSystem();

    virtual long RegOpenKeyEx(Handle root, const QString &keyName, quint32 samDesired, Handle *result) = 0;
    // Names and texts are in the ANSI code page, as the 8-bit calls of Windows give them.
    virtual long RegQueryValueEx(Handle key, const QString &valueName, quint32 *type, char *data,
                                 quint32 *dataSize) const = 0;
    virtual long RegCloseKey(Handle key) = 0;
};
