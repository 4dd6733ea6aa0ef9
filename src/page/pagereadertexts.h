#pragma once

#include <QString>

// Why a page could not be opened again, as the user reads it.
namespace ReadMessage {
inline const QString cannotOpen = QStringLiteral("无法打开网页“%1”：%2");
inline const QString notOurs = QStringLiteral("这不是 Listweave 生成的网页");
inline const QString cutOff = QStringLiteral("网页不完整，在第 %1 行之后中断");
inline const QString lineExpected = QStringLiteral("第 %1 行已被改动，应为“%2”");
inline const QString lineUnreadable = QStringLiteral("第 %1 行已被改动，无法读出");
inline const QString badColour = QStringLiteral("第 %1 行的颜色“%2”不是六位十六进制数");
inline const QString badSizeDigit = QStringLiteral("第 %1 行的字号“%2”不是 1 至 7 的数字");
inline const QString badText = QStringLiteral("第 %1 行含有无法读出的字符");
inline const QString badLink = QStringLiteral("第 %1 行的链接“%2”无法读出");
inline const QString captionMismatch = QStringLiteral("第 %1 行的链接文字“%2”与链接的文件不符");
inline const QString cellStyleChanged = QStringLiteral("第 %1 行的字体或颜色与第一个单元格不同");
inline const QString rowSizeChanged = QStringLiteral("第 %1 行所在的表格行与第一行的单元格数不同");
inline const QString misplacedBlank = QStringLiteral("第 %1 行：空单元格只能在最后一行的末尾");
inline const QString trailingText = QStringLiteral("网页在第 %1 行结束之后还有内容");
inline const QString settingsUnclosed = QStringLiteral("网页中的设置没有结束");
inline const QString settingsNotJson = QStringLiteral("网页中的设置无法读出：%1");
inline const QString settingsNotObject = QStringLiteral("网页中的设置不是一个 JSON 对象");
inline const QString settingsNewer = QStringLiteral("网页由更新版本的 Listweave 生成（设置版本 %1）");
inline const QString settingMissing = QStringLiteral("网页的设置中缺少“%1”");
inline const QString settingWrongType = QStringLiteral("网页的设置中“%1”应为%2");
inline const QString entryNotEncoded = QStringLiteral("网页的设置中第 %1 个文件的路径无法读出");

// What a setting should be, completing settingWrongType.
inline const QString kindText = QStringLiteral("文本");
inline const QString kindWholeNumber = QStringLiteral("正整数");
inline const QString kindTrueOrFalse = QStringLiteral("true 或 false");
inline const QString kindColour = QStringLiteral("“#RRGGBB”形式的颜色");
inline const QString kindFont = QStringLiteral("含“face”（文本）和“size”（大于 0 的数）的对象");
inline const QString kindLinks = QStringLiteral("“auto”、“relative”或“absolute”");
inline const QString kindEntries = QStringLiteral("文本数组");
inline const QString kindFormat = QStringLiteral("“listweave-modern”");
} // namespace ReadMessage
