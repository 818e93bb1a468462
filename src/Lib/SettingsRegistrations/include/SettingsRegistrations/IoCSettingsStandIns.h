#pragma once

#include "IoC/ContainerContext.h"

#include <Hypodermic/ContainerBuilder.h>

namespace Korvel::Rv
{
// Use-if-none registrations for what the settings classes and the settings controller need of
// libraries that may not be linked yet: ILaunchAtLogin (never registered; changing it fails and
// is logged), IAccelerationSwitch (switching is logged and changes nothing) and
// ISocialProtocolFactory (no online-service clients). A library that provides one registers it
// normally, which always wins over these.
void ConfigureSettingsStandIns(Hypodermic::ContainerBuilder& builder, const ContainerContext& context);
}
