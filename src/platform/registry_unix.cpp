/*
 * Fills an in-memory registry outside Windows with a system-information program found on PATH,
 * stored where Windows keeps its own tool's path. Only the first program found is stored; when
 * none is found the registry stays empty and opening that key fails with ERROR_FILE_NOT_FOUND.
 */
#include "memoryregistry.h"

#include <QStandardPaths>

std::unique_ptr<Registry> Registry::forThisSystem()
{
    auto registry = std::make_unique<MemoryRegistry>();
    // The system-information programs of the common desktops, most detailed first.
    for (const char *program : {"hardinfo2", "hardinfo", "kinfocenter", "gnome-system-monitor",
                                "mate-system-monitor", "xfce4-taskmanager", "lxtask"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
        if (!path.isEmpty()) {
            registry->setValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                               QStringLiteral("PATH"), {MemoryRegistry::REG_SZ, path.toLocal8Bit() + '\0'});
            break;
        }
    }
    return registry;
}
