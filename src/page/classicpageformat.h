#pragma once

#include <QByteArrayView>

// The design's page line by line, as its writer writes it and its reader expects it. A line given
// as a list of texts has a field between each two of them: a value of the style, a link, a text.
namespace ClassicPageFormat {

// GB18030 is the superset of GB2312 that the meta line declares, so every character of a title or
// file name has its bytes.
inline constexpr const char *encoding = "GB18030";
inline constexpr QByteArrayView lineEnd = "\r\n";

// The browser tab's title is fixed, whatever the user's title: pages are compared byte for byte.
inline constexpr QByteArrayView head[] = {"<html>", "<head>", "<title>***VORN*** Buld </title>",
                                          "<meta http-equiv='Content-Type' content='text/html; charset=gb2312'></head>"};
// The fields: the page colour; the title colour, size digit, face and text; the table's colour
// and border colour.
inline constexpr QByteArrayView bodyLine[] = {"<body bgcolor='#", "'>"};
inline constexpr QByteArrayView titleLine[] = {"<p align='center'> <font color='#", "' size=", " face='", "'>",
                                               "</font></p>"};
inline constexpr QByteArrayView tableLine[] = {"<table width='85%' border='1' align='center' bgcolor='#",
                                               "' bordercolor='#", "'>"};

inline constexpr QByteArrayView rowStart = "  <tr> ";
inline constexpr QByteArrayView rowEnd = "  </tr>";
inline constexpr QByteArrayView cellStart = "    <td>";
inline constexpr QByteArrayView cellEnd = "    </td>";
inline constexpr QByteArrayView blankCell = "      &nbsp;";
// A link cell's line: linkStart, the link, the cell style with its fields (colour, face, size
// digit), the caption, linkEnd. Links never hold an apostrophe of their own: it is written %27.
inline constexpr QByteArrayView linkStart = "      <div align='center'><a href='";
inline constexpr QByteArrayView cellStyle[] = {"'> <font color='#", "' face='", "' size='", "'>"};
inline constexpr QByteArrayView linkEnd = "</font></a></div>";

inline constexpr QByteArrayView tableEnd = "</table>";
inline constexpr QByteArrayView spacer = "<p>&nbsp;</p>";
// The contact address is the field twice, as the mail link's target and its caption.
inline constexpr QByteArrayView footerLine[] = {"<p>email to ***VORN*** ----&gt;&gt; <a href='mailto:", "'>",
                                                "</a></p>"};
inline constexpr QByteArrayView closing[] = {"</body>", "</html>"};

} // namespace ClassicPageFormat
