#pragma once

#include "styleconversions.h"

#include <QStringList>

// The title every run starts with, in the design's language; the window shows it translated.
inline constexpr char startTitle[] = QT_TRANSLATE_NOOP("PageStyle", "一览众山小");

// Everything a page is made of, as the main window's controls hold it when a page is generated.
// A default PageStyle is the style every run starts with.
struct PageStyle
{
    ColourValue pageBackground = 0x0080C0FF;
    ColourValue titleColour = 0x00FF0000;
    QString titleFace = QStringLiteral("楷体_GB2312");
    float titleSize = 26.25f;
    QString titleText = QString::fromUtf8(startTitle);
    ColourValue tableBackground = 0x0000FFFF;
    ColourValue borderColour = 0x0000FF00;
    ColourValue cellColour = 0x00C00000;
    QString cellFace = QStringLiteral("宋体");
    float cellSize = 14.25f;
    bool shortCaptions = true;
    // The design's page writes the title as given, markup and all. A modern page holds its title
    // as text, which a design's page made from it escapes, so that it reads the same.
    bool titleIsPlainText = false;
};

// The two formats of a page: the classic table of links, and the modern page of cards.
enum class PageFormat { Classic, Modern };

// How links lead to the entries. Relative: from the page's folder. Absolute: the entries' own
// paths. Automatic: the classic page links the entries' paths; the modern page links an entry in
// the page's folder or below relatively, so the page keeps working when the folder moves with
// it, and any other by its absolute file: address.
enum class LinkStyle { Automatic, Relative, Absolute };

struct PageContent
{
    PageStyle style;
    QStringList entries;     // full paths of the linked files, in list order
    qsizetype cellsPerRow = 1; // at least one
    QString contactAddress;  // shown in the footer as a mail link
    QString programName;     // the page's generator, and the modern page's title when it has none
    QString linkBase;        // a folder: links lead from it to the entries; empty: links are the entries
};
