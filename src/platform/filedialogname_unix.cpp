#include "filedialogname.h"

#include <QFileDialog>

void proposeFileName(QFileDialog &dialog, const QString &name)
{
    // Qt's own dialog takes the name alone; a desktop's dialog takes it joined to the folder
    // shown, as Qt passes it on.
    dialog.selectFile(name);
}
