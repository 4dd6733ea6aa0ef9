/*
 * Holds the fixed texts of the program's message boxes, titles and hints as shared constants;
 * being inline, each is one object however many files include the header.
 */
#pragma once

#include <QString>

// The texts of the program's message boxes.
namespace Message {
inline const QString errorTitle = QStringLiteral("错误");
inline const QString formatErrorTitle = QStringLiteral("格式错误");
inline const QString chooseAFile = QStringLiteral("请选择一个文件");
inline const QString alreadySelected = QStringLiteral("该文件已选");
inline const QString columnRange = QStringLiteral("请输入1至99的整数");
inline const QString enterFileName = QStringLiteral("请输入文件名");
inline const QString addHint = QStringLiteral("增加-?->  ");
inline const QString removeHint = QStringLiteral("删除-?->  ");
// The %1 marker is filled in with QString::arg before the text is shown.
inline const QString cannotBrowse = QStringLiteral("无法在浏览器中打开“%1”");
inline const QString noMailProgram = QStringLiteral("无法打开邮件程序，请写信至 ");
inline const QString sysInfoUnavailable = QStringLiteral("此时系统信息不可用");
} // namespace Message
