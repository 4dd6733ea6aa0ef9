/*
 * Windows' registry behind the wrapper's calls, using the 8-bit functions. Only the current-user
 * and local-machine roots are mapped. Opened keys are kept in a table under the wrapper's own
 * numbered handles, and the destructor closes any left open. Status codes from Windows come back
 * unchanged, since the wrapper's error constants share their values.
 */
#include "windowsregistry.h"

namespace {

// The roots as the wrapper numbers them, named before <windows.h> makes macros of their names.
constexpr Registry::Handle currentUser = Registry::HKEY_CURRENT_USER;
constexpr Registry::Handle localMachine = Registry::HKEY_LOCAL_MACHINE;

} // namespace

#include <windows.h>
// The wrapper's members keep the calls' own names, which <windows.h> maps to the wide calls.
#undef RegOpenKeyEx
#undef RegQueryValueEx

namespace {

HKEY rootKey(Registry::Handle root)
{
    // Any other root maps to no key, which the callers report as ERROR_INVALID_HANDLE.
    switch (root) {
    case currentUser:
        return HKEY_CURRENT_USER;
    case localMachine:
        return HKEY_LOCAL_MACHINE;
    default:
        return nullptr;
    }
}

// Key and value names are ASCII in every use; the 8-bit calls take them in the ANSI code page.
QByteArray ansi(const QString &name)
{
    return name.toLocal8Bit();
}

} // namespace

std::unique_ptr<Registry> Registry::forThisSystem()
{
    return std::make_unique<WindowsRegistry>();
}

WindowsRegistry::~WindowsRegistry()
{
    // Keys the caller never closed are closed here, so none outlive the wrapper.
    for (void *key : std::as_const(m_open))
        ::RegCloseKey(static_cast<HKEY>(key));
}

long WindowsRegistry::RegOpenKeyEx(Handle root, const QString &keyName, quint32 samDesired, Handle *result)
{
    const HKEY parent = rootKey(root);
    if (!parent)
        return ERROR_INVALID_HANDLE;
    HKEY key = nullptr;
    const LSTATUS status = ::RegOpenKeyExA(parent, ansi(keyName).constData(), 0, samDesired, &key);
    if (status != ERROR_SUCCESS)
        return status;
    *result = m_nextHandle++;
    m_open.insert(*result, key);
    return ERROR_SUCCESS;
}

long WindowsRegistry::RegQueryValueEx(Handle key, const QString &valueName, quint32 *type, char *data,
                                      quint32 *dataSize) const
{
    const auto open = m_open.constFind(key);
    if (open == m_open.constEnd())
        return ERROR_INVALID_HANDLE;
    DWORD valueType = 0;
    // size carries the buffer's room in and the value's size out; on ERROR_MORE_DATA it holds the
    // size needed.
    DWORD size = *dataSize;
    const LSTATUS status = ::RegQueryValueExA(static_cast<HKEY>(*open), ansi(valueName).constData(), nullptr,
                                              &valueType, reinterpret_cast<BYTE *>(data), &size);
    *type = valueType;
    *dataSize = size;
    return status;
}

long WindowsRegistry::RegCloseKey(Handle key)
{
    // take() gives null for a handle not in the table and removes the entry either way, so a
    // second close is refused.
    void *const open = m_open.take(key);
    return open ? ::RegCloseKey(static_cast<HKEY>(open)) : ERROR_INVALID_HANDLE;
}

long WindowsRegistry::setValue(Handle root, const QString &keyName, const QString &valueName, quint32 type,
                               const QByteArray &data)
{
    const HKEY parent = rootKey(root);
    if (!parent)
        return ERROR_INVALID_HANDLE;
    HKEY key = nullptr;
    // RegCreateKeyExA opens the key when it exists and creates it otherwise; setting a value needs
    // only KEY_SET_VALUE.
    LSTATUS status = ::RegCreateKeyExA(parent, ansi(keyName).constData(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                       &key, nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    status = ::RegSetValueExA(key, ansi(valueName).constData(), 0, type,
                              reinterpret_cast<const BYTE *>(data.constData()), DWORD(data.size()));
    ::RegCloseKey(key);
    return status;
}

long WindowsRegistry::deleteValue(Handle root, const QString &keyName, const QString &valueName)
{
    const HKEY parent = rootKey(root);
    return parent ? ::RegDeleteKeyValueA(parent, ansi(keyName).constData(), ansi(valueName).constData())
                  : ERROR_INVALID_HANDLE;
}

long WindowsRegistry::deleteKey(Handle root, const QString &keyName)
{
    const HKEY parent = rootKey(root);
    // RegDeleteTreeA removes the key's subkeys and values along with it.
    return parent ? ::RegDeleteTreeA(parent, ansi(keyName).constData()) : ERROR_INVALID_HANDLE;
}
