#pragma once

#include "pagedocument.h"
#include "pagetemplate.h"

#include <QByteArrayView>

#include <array>
#include <utility>

// The modern page's marks and settings, as its writer writes them and its reader looks for them.
namespace ModernPageFormat {

inline constexpr const char *encoding = "UTF-8";

// The page's fixed text, with a slot for each part the writer makes (resources/modern/page.html).
// The settings go into the slot "settings", after the cards; the page's script follows them in the
// slot "script", and then the end of the body and of the document.
const PageTemplate &pageTemplate();
inline constexpr QByteArrayView settingsSlot = "settings";
inline constexpr QByteArrayView scriptSlot = "script";

// The settings are one JSON object in a script element of their own.
inline constexpr QByteArrayView settingsStart = R"(<script type="application/json" id="listweave-settings">)";
inline constexpr QByteArrayView settingsEnd = "</script>";
// The writer escapes every "<" of a text, so a comment is someone else's.
inline constexpr QByteArrayView commentStart = "<!--";

// The settings' keys, in the order they are written, and their fixed values.
namespace Key {
inline constexpr char format[] = "format";
inline constexpr char version[] = "version";
inline constexpr char title[] = "title";
inline constexpr char columns[] = "columns";
inline constexpr char pageBackground[] = "pageBackground";
inline constexpr char titleColour[] = "titleColour";
inline constexpr char tableBackground[] = "tableBackground";
inline constexpr char borderColour[] = "borderColour";
inline constexpr char cellColour[] = "cellColour";
inline constexpr char titleFont[] = "titleFont";
inline constexpr char cellFont[] = "cellFont";
inline constexpr char fontFace[] = "face";
inline constexpr char fontSize[] = "size";
inline constexpr char shortCaptions[] = "shortCaptions";
inline constexpr char links[] = "links";
inline constexpr char entries[] = "entries";
} // namespace Key

inline constexpr char formatName[] = "listweave-modern";
inline constexpr int version = 1;

inline constexpr std::array<std::pair<LinkStyle, const char *>, 3> linkStyleNames{{
    {LinkStyle::FormatDefault, "auto"},
    {LinkStyle::Relative, "relative"},
    {LinkStyle::Absolute, "absolute"},
}};

} // namespace ModernPageFormat
