#pragma once

#include "page/columnnumber.h"
#include "page/pagecontent.h"

#include <QString>
#include <QStringList>

#include <optional>

// What a page is made from besides its entries, as the window's controls or the command line's
// options give it.
struct PageSettings
{
    PageStyle style;
    QString columnText = defaultColumnText;
    LinkStyle links = LinkStyle::Automatic;
    PageFormat format = PageFormat::Classic;
};

// The content of the page to be written to pageFile: every way of making a page goes through
// here. Nothing when there are entries and the column text is not a number; with no entries the
// column text is never read.
std::optional<PageContent> buildPageContent(const PageSettings &settings, const QStringList &entries,
                                            const QString &pageFile);
