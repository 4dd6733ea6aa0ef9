#pragma once

#include "columnnumber.h"
#include "styleconversions.h"

#include <QStringList>

#include <optional>

// The title every run starts with, in the design's language.
inline constexpr char startTitle[] = QT_TRANSLATE_NOOP("PageStyle", "一览众山小");

// The title every run starts with, in the interface's language.
QString translatedStartTitle();

// The colours and fonts of a page. A default PageLook is the look every run starts with; a page
// that still has it is one whose user chose no look of their own.
struct PageLook
{
    ColourValue pageBackground = 0x0080C0FF;
    ColourValue titleColour = 0x00FF0000;
    QString titleFace = QStringLiteral("楷体_GB2312");
    float titleSize = 26.25f;
    ColourValue tableBackground = 0x0000FFFF;
    ColourValue borderColour = 0x0000FF00;
    ColourValue cellColour = 0x00C00000;
    QString cellFace = QStringLiteral("宋体");
    float cellSize = 14.25f;

    bool operator==(const PageLook &) const = default;
};

// The look of a page, its title and how its captions read. A default PageStyle is the style every
// run starts with.
struct PageStyle
{
    PageLook look;
    QString titleText = QString::fromUtf8(startTitle);
    bool shortCaptions = true;
    // The design's page writes the title as given, markup and all. A modern page holds its title
    // as text, which a design's page made from it escapes, so that it reads the same.
    bool titleIsPlainText = false;

    bool operator==(const PageStyle &) const = default;
};

// The two formats of a page: the classic table of links, and the modern page of cards.
enum class PageFormat { Classic, Modern };

// How links lead to the entries. FormatDefault: as the format links when nothing else is asked,
// the classic page to the entries' own paths, the modern page relatively to an entry in its folder
// or below, so the page keeps working when the folder moves with it, and by the absolute address to
// any other. Relative: every link from the page's folder. Absolute: every link to the full path.
enum class LinkStyle { FormatDefault, Relative, Absolute };

// A page: what the window shows, what the command line's options set, what the readers take back
// from a page and what the writers write. The one value that every way of making a page shares.
// The footer's mail address is the program's own (see programidentity.h), whatever page was read.
struct PageDocument
{
    PageStyle style;
    QStringList entries; // full paths in list order, every byte of a name kept (see decodeFileName)
    QString columnText = defaultColumnText; // as the column field holds it
    PageFormat format = PageFormat::Classic;
    LinkStyle links = LinkStyle::FormatDefault;
    // False for a page read back that shows no cell, a classic page without entries: neither the
    // cells' colour, font and caption rule nor their number a row are in it. The style holds
    // PageStyle's defaults for them and the column text the default; whoever carries the page on
    // keeps their own.
    bool cellSettingsKnown = true;

    // The cells a table row holds as the column text gives them; nothing when the text is not a
    // number and there are entries to lay out. Without entries the text is not read: one.
    std::optional<qsizetype> cellsPerRow() const;

    bool operator==(const PageDocument &) const = default;
};

// The page every run starts with, its title in the interface's language: what the window shows
// first and what the command line starts from without a page to start from.
PageDocument startDocument();
