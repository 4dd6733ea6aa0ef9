#pragma once

#include "registry.h"

#include <QByteArray>
#include <QHash>

// Windows' own registry through its 8-bit calls. Writing and removing keys serve the tests, which
// put their own keys in and take them out again.
class WindowsRegistry : public Registry
{
public:
    ~WindowsRegistry() override; // closes the keys still open

    long RegOpenKeyEx(Handle root, const QString &keyName, quint32 samDesired, Handle *result) override;
    long RegQueryValueEx(Handle key, const QString &valueName, quint32 *type, char *data,
                         quint32 *dataSize) const override;
    long RegCloseKey(Handle key) override;

    // Creates the key where it is missing and sets the value.
    long setValue(Handle root, const QString &keyName, const QString &valueName, quint32 type, const QByteArray &data);
    long deleteValue(Handle root, const QString &keyName, const QString &valueName);
    // Removes a key with everything below it.
    long deleteKey(Handle root, const QString &keyName);

private:
    QHash<Handle, void *> m_open; // our handles and the system's
    Handle m_nextHandle = 1;
};
