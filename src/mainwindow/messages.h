#pragma once

#include <QString>

// The texts of the main window's message boxes.
namespace Message {
inline const QString errorTitle = QStringLiteral("错误");
inline const QString formatErrorTitle = QStringLiteral("格式错误");
inline const QString chooseAFile = QStringLiteral("请选择一个文件");
inline const QString alreadySelected = QStringLiteral("该文件已选");
inline const QString columnRange = QStringLiteral("请输入1至99的整数");
inline const QString enterFileName = QStringLiteral("请输入文件名");
inline const QString addHint = QStringLiteral("增加-?->  ");
inline const QString removeHint = QStringLiteral("删除-?->  ");
} // namespace Message
