#pragma once

#include <QIcon>

class QStyle;

// The icons of an open and of a closed folder, as the style shows them in lists.
struct FolderIcons
{
    QIcon open;
    QIcon closed;

    static FolderIcons of(const QStyle *style);
};
