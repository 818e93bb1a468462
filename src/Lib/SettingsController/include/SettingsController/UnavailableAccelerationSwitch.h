#pragma once

#include "SettingsController/IAccelerationSwitch.h"

namespace Korvel::Rv
{
// Stands in for the media framework's accelerator switch while none is registered: a switch
// request changes nothing and writes one WARNING line.
class UnavailableAccelerationSwitch : public IAccelerationSwitch
{
public:
    void SetAccelerationEnabled(int type, bool enabled, App::ISettingsManager& store) override;
};
}
