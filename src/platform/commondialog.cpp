#include "commondialog.h"

#include <QDir>
#include <QFileInfo>

namespace {

QList<QPair<QString, QString>> filterPairs(const QString &filter)
{
    QList<QPair<QString, QString>> pairs;
    const QStringList parts = filter.split(QLatin1Char('|'));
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

bool CommonDialog::ShowSave()
{
    // A name without a folder opens in the process's current directory.
    const QString proposal = QDir::current().absoluteFilePath(FileName);
    const std::optional<QString> chosen =
        m_backend.chooseSaveFile(m_owner, {DialogTitle, proposal, filterPairs(Filter), DefaultExt,
                                           (Flags & cdlOFNOverwritePrompt) != 0});
    if (!chosen)
        return false;
    FileName = *chosen;
    const QFileInfo info(FileName);
    if (!FileName.isEmpty() && !DefaultExt.isEmpty() && info.suffix().isEmpty() && !info.isDir())
        FileName += QLatin1Char('.') + DefaultExt;
    return true;
}
