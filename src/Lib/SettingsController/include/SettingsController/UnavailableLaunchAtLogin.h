#pragma once

#include "SettingsController/ILaunchAtLogin.h"

namespace Korvel::Rv
{
// Stands in for launch at login while no implementation is registered: the program is never
// registered, and asking to change that fails with std::runtime_error.
class UnavailableLaunchAtLogin : public ILaunchAtLogin
{
public:
    bool IsInStartup() override;
    bool AddToStartup() override;
    bool RemoveFromStartup() override;
};
}
