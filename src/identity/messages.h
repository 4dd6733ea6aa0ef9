#pragma once

#include <QCoreApplication>
#include <QString>

// The texts of the program's message boxes, in the chosen language. A new text is one more
// function here: its Chinese source in tr(), numbers as %1 or, for a count, %n.
class Message
{
    Q_DECLARE_TR_FUNCTIONS(Message)

public:
    static QString errorTitle() { return tr("错误"); }
    static QString formatErrorTitle() { return tr("格式错误"); }
    static QString chooseAFile() { return tr("请选择一个文件"); }
    static QString alreadySelected() { return tr("该文件已选"); }
    static QString columnRange() { return tr("请输入1至99的整数"); }
    static QString enterFileName() { return tr("请输入文件名"); }
    static QString addHint(const QString &name) { return tr("增加-?->  %1").arg(name); }
    static QString removeHint(const QString &name) { return tr("删除-?->  %1").arg(name); }
    static QString cannotBrowse() { return tr("无法在浏览器中打开“%1”"); }
    static QString noMailProgram(const QString &address) { return tr("无法打开邮件程序，请写信至 %1").arg(address); }
    static QString sysInfoUnavailable() { return tr("此时系统信息不可用"); }

    // The hint after files came from another program: how many were added and why others were not.
    static QString gatheredHint(qsizetype added, qsizetype alreadyListed, qsizetype notLocal, qsizetype unreadable)
    {
        const qsizetype skipped = alreadyListed + notLocal + unreadable;
        if (skipped == 0)
            return addHint(tr("%n 个文件", nullptr, int(added)));
        return addHint(tr("%n 个文件，跳过 %1 个（已选定 %2，非本地 %3，无法读取 %4）", nullptr, int(added))
                           .arg(skipped)
                           .arg(alreadyListed)
                           .arg(notLocal)
                           .arg(unreadable));
    }
};
