#pragma once

#include <QString>

// A file held open by another program for as long as this object lives, as a browser or an
// editor holds a page. Windows only.
class HeldFile
{
public:
    // LetsReplace: others may read, write and replace it; Locks: others may only read it;
    // KeepsToItself: others may not open it at all.
    enum class Sharing { LetsReplace, Locks, KeepsToItself };
    HeldFile(const QString &fileName, Sharing sharing);
    ~HeldFile();
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;

    bool isOpen() const;

private:
    void *m_handle;
};
