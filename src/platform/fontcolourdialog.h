#pragma once

#include "dialogbackend.h"

#include <QDialog>

class QComboBox;
class QFontDialog;

// A font dialog that also offers the sixteen standard colours, as a classic font dialog with
// effects does, and reports face, size and colour.
class FontColourDialog : public QDialog
{
    Q_OBJECT

public:
    FontColourDialog(const FontChoice &initial, bool offerColours, QWidget *parent = nullptr);
    FontChoice choice() const;

private:
    QFontDialog *m_fonts;
    QComboBox *m_colours = nullptr;
    FontChoice m_initial;
    QFont m_shownInitially; // the font as the dialog shows the initial choice
};
