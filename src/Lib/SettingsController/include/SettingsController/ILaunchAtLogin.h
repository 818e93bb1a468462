#pragma once

namespace Korvel::Rv
{
// Whether the program starts when the user logs in, as the settings controller needs it. The
// process-wide launch-at-login object (Korvel::Util::AutoLauncherApp) answers these; each
// operation may throw std::runtime_error.
class ILaunchAtLogin
{
public:
    virtual ~ILaunchAtLogin() = default;

    virtual bool IsInStartup() = 0;
    virtual bool AddToStartup() = 0;
    virtual bool RemoveFromStartup() = 0;

protected:
    ILaunchAtLogin() = default;
};
}
