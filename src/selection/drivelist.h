#pragma once

#include "platform/drives.h"

#include <QComboBox>

// The drive list: one entry per browsed volume. Change reports every change of the chosen drive.
class DriveList : public QComboBox
{
    Q_OBJECT

public:
    DriveList(const Drives &drives, QWidget *parent = nullptr);

    QString Drive() const; // the chosen volume's root
    int volume() const { return currentIndex(); }
    // Chooses a volume without reporting a change, as the list finds itself at start.
    void showVolume(int volume);

signals:
    void Change();
};
