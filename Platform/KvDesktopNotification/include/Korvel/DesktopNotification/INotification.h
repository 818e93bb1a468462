#pragma once

#include <QString>

namespace Korvel::DesktopNotification
{
// One desktop notification: what it shows and what happens when the user answers it.
// Accept() runs when the user clicks the notification or its accept button, Reject() when the
// user dismisses it; both run on the GUI thread, at most one of them, at most once.
class INotification
{
public:
    virtual ~INotification() = default;

    virtual QString GetTitle() const = 0;
    virtual QString GetText() const = 0;
    // An empty accept text shows no labelled accept button.
    virtual QString GetAcceptText() const = 0;
    virtual QString GetRejectText() const = 0;
    virtual void Accept() = 0;
    virtual void Reject() = 0;
};
}
