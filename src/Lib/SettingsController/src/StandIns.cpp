/*
 * Answers for platform services that are not there: the startup query says no, startup changes
 * throw, and accelerator requests are only logged.
 */
#include "SettingsController/UnavailableAccelerationSwitch.h"
#include "SettingsController/UnavailableLaunchAtLogin.h"

#include <glog/logging.h>

#include <stdexcept>

namespace Korvel::Rv
{
bool UnavailableLaunchAtLogin::IsInStartup()
{
    return false;
}

bool UnavailableLaunchAtLogin::AddToStartup()
{
    // AutoStartEnabledChanged catches this type inside its action, so the failure is logged and
    // the save goes on.
    throw std::runtime_error("launch at login is not available");
}

bool UnavailableLaunchAtLogin::RemoveFromStartup()
{
    throw std::runtime_error("launch at login is not available");
}

void UnavailableAccelerationSwitch::SetAccelerationEnabled(int type, bool enabled, App::ISettingsManager&)
{
    LOG(WARNING) << __PRETTY_FUNCTION__ << ": no media framework to switch hardware accelerator " << type << " "
                 << (enabled ? "on" : "off") << "; nothing changed";
}
}
