/*
 * Lists each volume's label with its root as item data, and reports every change of index as
 * Change.
 */
#include "drivelist.h"

DriveList::DriveList(const Drives &drives, QWidget *parent)
    : QComboBox(parent)
{
    for (const Drives::Volume &volume : drives.volumes())
        addItem(volume.label, volume.root);
    connect(this, &QComboBox::currentIndexChanged, this, &DriveList::Change);
}

QString DriveList::Drive() const
{
    return currentData().toString();
}

void DriveList::showVolume(int volume)
{
    // Blocks signals until return, so a choice made here emits no Change.
    const QSignalBlocker quiet(this);
    setCurrentIndex(volume);
}

#include "moc_drivelist.cpp"
