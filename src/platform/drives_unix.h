#pragma once

#include <QString>

// A mount point offered as a drive: /media, /run/media and /mnt, and the folders below them.
bool isBrowsedMountPoint(const QString &root);
