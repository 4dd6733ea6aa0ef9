#pragma once

#include <QUrl>

// Opens an address in the user's web browser or, for a "mailto:" link, the mail program.
// Returns false when no program could be started for it.
class Browser
{
public:
    virtual ~Browser() = default;
    virtual bool navigate(const QUrl &address) = 0;
};

class DesktopBrowser : public Browser
{
public:
    bool navigate(const QUrl &address) override;
};
