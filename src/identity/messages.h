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
inline const QString cannotBrowse = QStringLiteral("无法在浏览器中打开“%1”");
inline const QString noMailProgram = QStringLiteral("无法打开邮件程序，请写信至 ");
inline const QString sysInfoUnavailable = QStringLiteral("此时系统信息不可用");

// The hint after files came from another program: how many were added and why others were not.
inline QString gatheredHint(qsizetype added, qsizetype alreadyListed, qsizetype notLocal, qsizetype unreadable)
{
    QString hint = addHint + QStringLiteral("%1 个文件").arg(added);
    const qsizetype skipped = alreadyListed + notLocal + unreadable;
    if (skipped > 0)
        hint += QStringLiteral("，跳过 %1 个（已选定 %2，非本地 %3，无法读取 %4）")
                    .arg(skipped)
                    .arg(alreadyListed)
                    .arg(notLocal)
                    .arg(unreadable);
    return hint;
}
} // namespace Message
