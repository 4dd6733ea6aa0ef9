#include "dialogbackend.h"

#include "controls/colourvalue.h"
#include "fontcolourdialog.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>

std::optional<ColourValue> QtDialogBackend::chooseColour(QWidget *parent, ColourValue initial)
{
    const QColor colour = QColorDialog::getColor(toQColor(initial), parent);
    if (!colour.isValid())
        return std::nullopt;
    return toColourValue(colour);
}

std::optional<FontChoice> QtDialogBackend::chooseFont(QWidget *parent, const FontChoice &initial,
                                                      bool offerColours)
{
    FontColourDialog dialog(initial, offerColours, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::optional<QString> QtDialogBackend::chooseSaveFile(QWidget *parent, const SaveRequest &request)
{
    QStringList filters;
    // Qt reads a filter's patterns from the parentheses at its end; most descriptions carry them.
    for (const auto &[description, pattern] : request.filters) {
        const bool showsPattern = description.endsWith(QLatin1Char('(') + pattern + QLatin1Char(')'));
        filters << (showsPattern ? description : QStringLiteral("%1 (%2)").arg(description, pattern));
    }
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    // The dialog adds the suffix itself, so that it asks about the file that will be written.
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    const QFileInfo proposal(request.proposedPath);
    dialog.setDirectory(proposal.absolutePath());
    dialog.selectFile(proposal.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
