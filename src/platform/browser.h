#pragma once

#include <QUrl>

// Opens an address in the user's web browser or, for a "mailto:" link, the mail program.
class Browser
{
public:
    virtual ~Browser() = default;
    virtual void navigate(const QUrl &address) = 0;
};

class DesktopBrowser : public Browser
{
public:
    void navigate(const QUrl &address) override;
};
