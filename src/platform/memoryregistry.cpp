/*
 * An in-memory registry with the same open, query and close calls and result codes as the system
 * one. Keys are found case-insensitively by root and name, and each holds its values and the
 * access rights it grants. Opening a key hands out a new numbered handle that maps back to the key
 * until it is closed.
 */
#include "memoryregistry.h"

#include <cstring>

QString MemoryRegistry::keyId(Handle root, const QString &keyName)
{
    // The lowered name makes lookups ignore case, so "Software" and "SOFTWARE" name one key.
    return QString::number(root) + QLatin1Char('\\') + keyName.toLower();
}

void MemoryRegistry::setValue(Handle root, const QString &keyName, const QString &valueName, const Value &value)
{
    // The key comes into being with its first value; value names are lowered too.
    m_keys[keyId(root, keyName)].values.insert(valueName.toLower(), value);
}

void MemoryRegistry::restrictAccess(Handle root, const QString &keyName, quint32 allowedAccess)
{
    m_keys[keyId(root, keyName)].allowedAccess = allowedAccess;
}

long MemoryRegistry::RegOpenKeyEx(Handle root, const QString &keyName, quint32 samDesired, Handle *result)
{
    const auto key = m_keys.constFind(keyId(root, keyName));
    if (key == m_keys.constEnd())
        return ERROR_FILE_NOT_FOUND;
    // Any requested right outside the allowed ones refuses the open: KEY_READ passes against the
    // default KEY_ALL_ACCESS.
    if ((samDesired & ~key->allowedAccess) != 0)
        return ERROR_ACCESS_DENIED;
    *result = m_nextHandle++;
    m_open.insert(*result, key.key());
    return ERROR_SUCCESS;
}

long MemoryRegistry::RegQueryValueEx(Handle key, const QString &valueName, quint32 *type, char *data,
                               quint32 *dataSize) const
{
    const auto open = m_open.constFind(key);
    if (open == m_open.constEnd())
        return ERROR_INVALID_HANDLE;
    const Key &stored = m_keys[*open];
    const auto value = stored.values.constFind(valueName.toLower());
    if (value == stored.values.constEnd())
        return ERROR_FILE_NOT_FOUND;
    *type = value->type;
    const quint32 size = quint32(value->data.size());
    // dataSize is the buffer's room on entry and the value's size on return; when too small,
    // nothing is copied and the caller learns the size needed.
    const quint32 room = *dataSize;
    *dataSize = size;
    if (size > room)
        return ERROR_MORE_DATA;
    std::memcpy(data, value->data.constData(), size);
    return ERROR_SUCCESS;
}

long MemoryRegistry::RegCloseKey(Handle key)
{
    // A handle unknown or already closed gives ERROR_INVALID_HANDLE.
    return m_open.remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
