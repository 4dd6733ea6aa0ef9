#pragma once

#include "dialogbackend.h"

#include <QString>

class QWidget;

// The common dialog: settings kept between showings, and the colour, font, Open and Save As dialogs
// that read and return them. Each Show returns false when the user cancelled, in place of a
// cancel error; the settings are then as they were.
class CommonDialog
{
public:
    static constexpr quint32 cdlCFScreenFonts = 0x1;      // font dialog: the screen's fonts
    static constexpr quint32 cdlCFPrinterFonts = 0x2;     // font dialog: the printer's fonts
    static constexpr quint32 cdlCFEffects = 0x100;        // font dialog: offer the colour list
    static constexpr quint32 cdlOFNOverwritePrompt = 0x2; // Save As: confirm replacing a file

    CommonDialog(DialogBackend &backend, QWidget *owner);

    ColourValue Color = 0;
    QString FontName;
    float FontSize = 0;
    quint32 Flags = 0;
    QString FileName;
    QString Filter;      // "description|pattern|description|pattern"; patterns of one filter separated by ";"
    int FilterIndex = 1; // the filter shown first, counted from 1
    QString DefaultExt;
    QString DialogTitle;

    bool ShowColor();
    bool ShowFont();
    bool ShowOpen();
    bool ShowSave();

private:
    FileRequest fileRequest() const;

    DialogBackend &m_backend;
    QWidget *m_owner;
};
