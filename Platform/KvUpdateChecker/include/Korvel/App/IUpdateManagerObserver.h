#pragma once

#include <QString>

namespace Korvel::App
{
// What an update check reports while it runs, on the GUI thread. BeforeShowEvent comes right
// before a window of the check is shown and AfterShowEvent right after it closed; they come in
// pairs. Every notification has an empty default.
class IUpdateManagerObserver
{
public:
    virtual void OnCheckStarted() {}
    virtual void OnUpdateFound(const QString& version) {}
    virtual void OnNoUpdate() {}
    virtual void BeforeShowEvent() {}
    virtual void AfterShowEvent() {}
    // ok is false when the feed could not be read.
    virtual void OnCheckFinished(bool ok) {}

    virtual ~IUpdateManagerObserver() = default;
};
}
