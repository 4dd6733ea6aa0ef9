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

namespace {

// A file dialog showing what the request asks for first.
void showRequest(QFileDialog &dialog, const FileRequest &request)
{
    QStringList filters;
    // Qt reads a filter's patterns, separated by blanks, from the parentheses at its end; most
    // descriptions carry them.
    for (const auto &[description, pattern] : request.filters) {
        QString patterns = pattern;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const bool showsPattern = description.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')'));
        filters << (showsPattern ? description : QStringLiteral("%1 (%2)").arg(description, patterns));
    }
    dialog.setWindowTitle(request.title);
    dialog.setNameFilters(filters);
    if (request.selectedFilter >= 0 && request.selectedFilter < filters.size())
        dialog.selectNameFilter(filters.at(request.selectedFilter));
    const QFileInfo proposal(request.proposedPath);
    dialog.setDirectory(proposal.absolutePath());
    dialog.selectFile(proposal.fileName());
}

std::optional<QString> chosenFile(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> QtDialogBackend::chooseSaveFile(QWidget *parent, const SaveRequest &request)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds the suffix itself, so that it asks about the file that will be written.
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    showRequest(dialog, request);
    return chosenFile(dialog);
}

std::optional<QString> QtDialogBackend::chooseOpenFile(QWidget *parent, const FileRequest &request)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    showRequest(dialog, request);
    return chosenFile(dialog);
}
