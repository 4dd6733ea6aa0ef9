#pragma once

#include "page/styleconversions.h"

#include <QList>
#include <QPair>
#include <QString>

#include <utility>

#include <optional>

class QWidget;

struct FontChoice
{
    QString name;
    float size = 0;
    ColourValue colour = 0;
};

// What an Open or Save As dialog shows first.
struct FileRequest
{
    QString title;
    QString proposedPath; // absolute: the dialog opens in its folder with its name filled in
    // Description and pattern; patterns of one filter are separated by ";".
    QList<QPair<QString, QString>> filters;
    qsizetype selectedFilter = 0; // the filter shown first, counted from 0
};

struct SaveRequest : FileRequest
{
    QString defaultSuffix;         // added to a name typed without one
    bool confirmOverwrite = false; // ask before an existing file is chosen
};

// A file chosen in a Save As dialog and the filter shown when it was chosen, counted from 0 (-1:
// the one the request showed first).
struct SaveChoice
{
    SaveChoice(QString chosenPath, qsizetype chosenFilter = -1)
        : path(std::move(chosenPath))
        , filter(chosenFilter)
    {
    }
    QString path;
    qsizetype filter;
};

// Shows the colour, font, Open and Save As dialogs. Each returns nothing when the user cancels.
class DialogBackend
{
public:
    virtual ~DialogBackend() = default;
    virtual std::optional<ColourValue> chooseColour(QWidget *parent, ColourValue initial) = 0;
    virtual std::optional<FontChoice> chooseFont(QWidget *parent, const FontChoice &initial,
                                                 bool offerColours) = 0;
    virtual std::optional<SaveChoice> chooseSaveFile(QWidget *parent, const SaveRequest &request) = 0;
    // An existing file.
    virtual std::optional<QString> chooseOpenFile(QWidget *parent, const FileRequest &request) = 0;
};

// The dialogs of Qt, with a colour list added to the font dialog.
class QtDialogBackend : public DialogBackend
{
public:
    std::optional<ColourValue> chooseColour(QWidget *parent, ColourValue initial) override;
    std::optional<FontChoice> chooseFont(QWidget *parent, const FontChoice &initial,
                                         bool offerColours) override;
    std::optional<SaveChoice> chooseSaveFile(QWidget *parent, const SaveRequest &request) override;
    std::optional<QString> chooseOpenFile(QWidget *parent, const FileRequest &request) override;
};
