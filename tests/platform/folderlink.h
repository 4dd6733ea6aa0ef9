#pragma once

#include <QString>

// Makes link a symbolic link to the folder target: a reparse point, as Windows has them. False
// where the system makes none for this user (or none at all, as under Wine). Windows only.
bool makeFolderLink(const QString &link, const QString &target);
