/*
 * Carries the common dialog's settings into DialogBackend requests and copies a choice back only
 * when the user accepts, so a cancel changes nothing. Filter and FilterIndex are kept here as one
 * string counted from 1. The requests take them as pairs counted from 0.
 */
#include "commondialog.h"

#include <QDir>
#include <QFileInfo>

namespace {

QList<QPair<QString, QString>> filterPairs(const QString &filter)
{
    QList<QPair<QString, QString>> pairs;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Takes alternating pieces as description and pattern; an odd last piece is dropped, so
    // "A|*.a|B" gives one pair.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        pairs.append({parts.at(i), parts.at(i + 1)});
    return pairs;
}

} // namespace

CommonDialog::CommonDialog(DialogBackend &backend, QWidget *owner)
    : m_backend(backend)
    , m_owner(owner)
{
}

bool CommonDialog::ShowColor()
{
    const std::optional<ColourValue> colour = m_backend.chooseColour(m_owner, Color);
    if (colour)
        Color = *colour;
    return colour.has_value();
}

bool CommonDialog::ShowFont()
{
    const std::optional<FontChoice> font =
        m_backend.chooseFont(m_owner, {FontName, FontSize, Color}, Flags & cdlCFEffects);
    if (!font)
        return false;
    FontName = font->name;
    FontSize = font->size;
    Color = font->colour;
    return true;
}

FileRequest CommonDialog::fileRequest() const
{
    // A name without a folder opens in the process's current directory.
    return {DialogTitle, QDir::current().absoluteFilePath(FileName), filterPairs(Filter), FilterIndex - 1};
}

bool CommonDialog::ShowOpen()
{
    const std::optional<QString> chosen = m_backend.chooseOpenFile(m_owner, fileRequest());
    if (chosen)
        FileName = *chosen;
    return chosen.has_value();
}

bool CommonDialog::ShowSave()
{
    const std::optional<SaveChoice> chosen =
        m_backend.chooseSaveFile(m_owner, {fileRequest(), DefaultExt, (Flags & cdlOFNOverwritePrompt) != 0});
    if (!chosen)
        return false;
    FileName = chosen->path;
    // A filter of -1 stands for the one first shown, so FilterIndex stays as it was.
    if (chosen->filter >= 0)
        FilterIndex = int(chosen->filter) + 1; // the type chosen is shown first next time
    const QFileInfo info(FileName);
    // DefaultExt is added only to a name with no suffix that is not a folder. With "htm", "page"
    // becomes "page.htm", while "page.txt" stays.
    if (!FileName.isEmpty() && !DefaultExt.isEmpty() && info.suffix().isEmpty() && !info.isDir())
        FileName += QLatin1Char('.') + DefaultExt;
    return true;
}
