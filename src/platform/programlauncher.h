#pragma once

#include <QString>

// Starts programs by path, without a shell and without waiting for them.
class ProgramLauncher
{
public:
    virtual ~ProgramLauncher() = default;
    // An ordinary file: not a directory, not hidden.
    virtual bool isOrdinaryFile(const QString &path) const = 0;
    virtual bool start(const QString &path) = 0;
};

class ProcessLauncher : public ProgramLauncher
{
public:
    bool isOrdinaryFile(const QString &path) const override;
    bool start(const QString &path) override;
};
