#include "filedialogname.h"

#include <QFileDialog>
#include <QUrl>

void proposeFileName(QFileDialog &dialog, const QString &name)
{
    // selectFile() joins the name to the folder with '/', and the Windows dialog puts that whole
    // path into its File name box, where it refuses '/' and ':'. A relative URL reaches the
    // dialog as the name alone.
    dialog.selectUrl(QUrl::fromLocalFile(name));
}
