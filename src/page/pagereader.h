#pragma once

#include "pagecontent.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

// What a page that Listweave wrote holds, read back from its bytes so that the list and the
// style it was made from can be carried on.
struct ReopenedPage
{
    PageFormat format = PageFormat::Classic;
    // Sizes of a classic page are the usual point sizes for its size digits (see
    // pointSizeForHtmlSize); a modern page holds the very point sizes.
    PageStyle style;
    // The HTML font size digits (1 to 7) the page writes. cellSizeDigit is 0 for a classic page
    // without entries: it writes no cell, so the cell colour and font and the caption rule are not
    // in it; style holds PageStyle's defaults for them and the caller keeps its own.
    int titleSizeDigit = 0;
    int cellSizeDigit = 0;
    QStringList entries;        // full paths in page order, every byte of a name kept
    qsizetype cellsPerRow = 0;  // 0 when the page holds no rows: the caller keeps its own
    // How the links were written, as the writers take it: Relative, every one from the page's
    // folder; Automatic, a classic page's entry paths or a modern page's relative links within
    // its folder and absolute ones elsewhere; Absolute (modern pages), every one in full.
    LinkStyle links = LinkStyle::Automatic;
    QString contactAddress;     // the footer's mail address (classic pages)
};

// The page in bytes, read as Listweave wrote it, in this version or an earlier one; relative links
// are resolved against pageFolder. Nothing when the bytes are not such a page or were changed
// beyond what the writer gives, with the reason for the user in whyNot.
std::optional<ReopenedPage> readPage(QByteArrayView bytes, const QString &pageFolder, QString *whyNot);

// The same for a page file; the reason names the file.
std::optional<ReopenedPage> readPageFile(const QString &fileName, QString *whyNot);
