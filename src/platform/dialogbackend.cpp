#include "dialogbackend.h"
#include "filedialogname.h"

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

// "html" for the pattern "*.html"; nothing for several patterns or "*.*".
QString singleSuffixOf(const QString &pattern)
{
    if (!pattern.startsWith(QLatin1String("*.")) || pattern.contains(QLatin1Char(';')) || pattern == QLatin1String("*.*"))
        return QString();
    return pattern.mid(2);
}

std::optional<QString> chosenFile(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<SaveChoice> QtDialogBackend::chooseSaveFile(QWidget *parent, const SaveRequest &request)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds the suffix itself, so that it asks about the file that will be written.
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    showRequest(dialog, request);
    // A filter of one kind of file proposes its suffix, in the name typed so far too. A name that
    // has it already is left alone: Windows tells of the filter as its dialog opens.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request] {
        const qsizetype index = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
        const QString suffix = index >= 0 ? singleSuffixOf(request.filters.at(index).second) : QString();
        dialog.setDefaultSuffix(suffix.isEmpty() ? request.defaultSuffix : suffix);
        const QStringList typed = dialog.selectedFiles();
        if (!suffix.isEmpty() && typed.size() == 1) {
            const QFileInfo name(typed.constFirst());
            if (name.suffix().startsWith(QLatin1String("htm")) && name.suffix() != suffix)
                proposeFileName(dialog, name.completeBaseName() + QLatin1Char('.') + suffix);
        }
    });
    const std::optional<QString> chosen = chosenFile(dialog);
    if (!chosen)
        return std::nullopt;
    return SaveChoice(*chosen, dialog.nameFilters().indexOf(dialog.selectedNameFilter()));
}

std::optional<QString> QtDialogBackend::chooseOpenFile(QWidget *parent, const FileRequest &request)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    showRequest(dialog, request);
    return chosenFile(dialog);
}
