#pragma once

#include <QUrl>

namespace Korvel::Social
{
// Shows an address in the user's web browser (the sign-in pages of the online services).
class IBrowserOpener
{
public:
    virtual ~IBrowserOpener() = default;
    // False when no browser could be asked to show it.
    virtual bool Open(const QUrl& address) = 0;
};

// Opens through the desktop's default browser (QDesktopServices).
class DesktopBrowserOpener : public IBrowserOpener
{
public:
    bool Open(const QUrl& address) override;
};
}
