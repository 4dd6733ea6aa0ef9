#pragma once

#include <QFile>
#include <QString>
#include <QTest>

#include <unistd.h>

// Root passes every permission check, so a test of permissions runs as the user nobody while
// this object lives. The folder it is given becomes nobody's. Nothing changes for a plain user.
class AsPlainUser
{
public:
    explicit AsPlainUser(const QString &folder)
        : m_wasRoot(geteuid() == 0)
    {
        if (!m_wasRoot)
            return;
        QVERIFY(::chown(QFile::encodeName(folder).constData(), nobody, nobody) == 0);
        // The saved ids stay root's, so the destructor can take them back.
        QVERIFY(setresgid(nobody, nobody, 0) == 0 && setresuid(nobody, nobody, 0) == 0);
    }
    ~AsPlainUser()
    {
        if (m_wasRoot && (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0))
            qFatal("could not return to root");
    }

private:
    static constexpr uid_t nobody = 65534;
    bool m_wasRoot;
};
