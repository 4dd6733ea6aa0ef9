#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// A small registry of keys and values, reached through the classic open, query and close calls.
// Tests fill it; forThisSystem() holds what this system offers.
class Registry
{
public:
    using Handle = quint32;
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

    struct Value
    {
        quint32 type = REG_SZ;
        QByteArray data;
    };

    // The key path with the system-information program found on PATH, if any.
    static Registry forThisSystem();

    void setValue(Handle root, const QString &keyName, const QString &valueName, const Value &value);
    // Access rights that opening the key may ask for; by default every right.
    void restrictAccess(Handle root, const QString &keyName, quint32 allowedAccess);

    long RegOpenKeyEx(Handle root, const QString &keyName, quint32 samDesired, Handle *result);
    long RegQueryValueEx(Handle key, const QString &valueName, quint32 *type, char *data, quint32 *dataSize) const;
    long RegCloseKey(Handle key);

private:
    struct Key
    {
        QHash<QString, Value> values;
        quint32 allowedAccess = KEY_ALL_ACCESS;
    };
    static QString keyId(Handle root, const QString &keyName);

    QHash<QString, Key> m_keys;
    QHash<Handle, QString> m_open;
    Handle m_nextHandle = 1;
};
