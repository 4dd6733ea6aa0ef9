#pragma once

class QFileDialog;
class QString;

// Puts name into the open dialog's File name box, for the dialog's own folder: the name alone,
// as the system's dialog takes it.
void proposeFileName(QFileDialog &dialog, const QString &name);
