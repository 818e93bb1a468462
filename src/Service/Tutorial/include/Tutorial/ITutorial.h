#pragma once

namespace Korvel::Rv::Service::Tutorial
{
// One first-run tutorial. Exec() runs it and returns when it is over (the onboarding blocks in
// a nested event loop; the tray tip returns once its balloon is shown); Close() ends a running
// Exec() and does nothing otherwise.
class ITutorial
{
public:
    virtual ~ITutorial() = default;
    virtual void Exec() = 0;
    virtual void Close() = 0;
};
}
