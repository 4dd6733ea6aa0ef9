/*
 * Holds the texts that say why a page could not be read again, each returned through tr() so the
 * chosen language applies when it is called. Callers fill the %1 and %2 places with QString::arg.
 * The file reader joins the file name and one of the other reasons through cannotOpen.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

// Why a page could not be opened again, as the user reads it, in the chosen language. A new text
// is one more function here: its Chinese source in tr(), values as %1, %2.
class ReadMessage
{
    // Gives the class a static tr() under the context ReadMessage, so it translates without being
    // a QObject.
    Q_DECLARE_TR_FUNCTIONS(ReadMessage)

public:
    // readPageFile fills %1 with the file's path in native separators and %2 with the reason the
    // read failed.
    static QString cannotOpen() { return tr("无法打开网页“%1”：%2"); }
    // The modern reader gives this when the first piece is not recognised as a modern page, or
    // when the file ends before the settings mark is found.
    static QString notOurs() { return tr("这不是 Listweave 生成的网页"); }
    static QString cutOff() { return tr("网页不完整，在第 %1 行之后中断"); }
    // Given when a read returns fewer bytes than the size the file had when it was opened.
    static QString shrankWhileRead() { return tr("网页在读取时被截短"); }
    static QString lineExpected() { return tr("第 %1 行已被改动，应为“%2”"); }
    static QString lineUnreadable() { return tr("第 %1 行已被改动，无法读出"); }
    static QString badColour() { return tr("第 %1 行的颜色“%2”不是六位十六进制数"); }
    static QString badSizeDigit() { return tr("第 %1 行的字号“%2”不是 1 至 7 的数字"); }
    static QString badText() { return tr("第 %1 行含有无法读出的字符"); }
    static QString badLink() { return tr("第 %1 行的链接“%2”无法读出"); }
    static QString captionMismatch() { return tr("第 %1 行的链接文字“%2”与链接的文件不符"); }
    static QString cellStyleChanged() { return tr("第 %1 行的字体或颜色与第一个单元格不同"); }
    static QString rowSizeChanged() { return tr("第 %1 行所在的表格行与第一行的单元格数不同"); }
    // %2 is the number of cells found; the limit the text states matches kindColumns.
    static QString tooManyCells() { return tr("第 %1 行所在的表格行有 %2 个单元格，多于 99 个"); }
    static QString linkNotAPath() { return tr("第 %1 行的链接“%2”为空或含有 NUL 字节，不是文件的路径"); }
    static QString misplacedBlank() { return tr("第 %1 行：空单元格只能在最后一行的末尾"); }
    static QString trailingText() { return tr("网页在第 %1 行结束之后还有内容"); }
    static QString modernPageDamaged() { return tr("网页已损坏：不完整，或含有注释或多处设置"); }
    static QString settingsUnclosed() { return tr("网页中的设置没有结束"); }
    static QString settingsNotJson() { return tr("网页中的设置无法读出：%1"); }
    static QString settingsNotObject() { return tr("网页中的设置不是一个 JSON 对象"); }
    static QString settingsNewer() { return tr("网页由更新版本的 Listweave 生成（设置版本 %1）"); }
    static QString settingMissing() { return tr("网页的设置中缺少“%1”"); }
    // %1 names the setting and %2 is one of the kind texts below.
    static QString settingWrongType() { return tr("网页的设置中“%1”应为%2"); }
    static QString entryNotEncoded() { return tr("网页的设置中第 %1 个文件的路径无法读出"); }
    static QString entryNotAPath() { return tr("网页的设置中第 %1 个文件的路径为空或含有 NUL 字节"); }

    // What a setting should be, completing settingWrongType.
    static QString kindText() { return tr("文本"); }
    static QString kindWholeNumber() { return tr("正整数"); }
    static QString kindColumns() { return tr("1 至 99 的整数"); }
    static QString kindTrueOrFalse() { return tr("true 或 false"); }
    static QString kindColour() { return tr("“#RRGGBB”形式的颜色"); }
    static QString kindFont() { return tr("含“face”（文本）和“size”（1 至 1638 的数）的对象"); }
    // The caller fills its three places before passing it on as settingWrongType's %2.
    static QString kindLinks() { return tr("“%1”、“%2”或“%3”"); }
    static QString kindEntries() { return tr("文本数组"); }
    // One place, filled by the caller, for the only accepted value.
    static QString kindFormat() { return tr("“%1”"); }
};
