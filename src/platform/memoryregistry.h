#pragma once

#include "registry.h"

#include <QByteArray>
#include <QHash>

// A registry of keys and values held in memory: what tests fill, and where Windows' is missing.
class MemoryRegistry : public Registry
{
public:
    struct Value
    {
        quint32 type = REG_SZ;
        QByteArray data;
    };

    void setValue(Handle root, const QString &keyName, const QString &valueName, const Value &value);
    // Access rights that opening the key may ask for; by default every right.
    void restrictAccess(Handle root, const QString &keyName, quint32 allowedAccess);

    long RegOpenKeyEx(Handle root, const QString &keyName, quint32 samDesired, Handle *result) override;
    long RegQueryValueEx(Handle key, const QString &valueName, quint32 *type, char *data,
                         quint32 *dataSize) const override;
    long RegCloseKey(Handle key) override;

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
