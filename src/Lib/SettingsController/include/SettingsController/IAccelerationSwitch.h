#pragma once

namespace Korvel::App
{
class ISettingsManager;
}

namespace Korvel::Rv
{
// Switches a hardware accelerator of the media framework on or off in its codec policies,
// installs the policies and saves them into `store` (Korvel::Rv::SetAccelerationEnabled of the
// media utilities). `type` is an accelerator type of the codec descriptions.
class IAccelerationSwitch
{
public:
    virtual ~IAccelerationSwitch() = default;

    virtual void SetAccelerationEnabled(int type, bool enabled, App::ISettingsManager& store) = 0;

protected:
    IAccelerationSwitch() = default;
};
}
