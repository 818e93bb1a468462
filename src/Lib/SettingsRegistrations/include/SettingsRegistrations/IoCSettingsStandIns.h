#pragma once

#include "IoC/ContainerContext.h"

#include <Hypodermic/ContainerBuilder.h>

namespace Korvel::Rv
{
// Use-if-none registrations for what the settings classes and the settings controller need, so
// that a container built without the program's own registrations (the settings library's tests)
// still resolves them: ILaunchAtLogin (changing it fails and is logged), IAccelerationSwitch
// (switching is logged and changes nothing) and ISocialProtocolFactory (no online-service
// clients). The program registers its own launch at login, acceleration switch and social
// protocol factory, which always win over these.
void ConfigureSettingsStandIns(Hypodermic::ContainerBuilder& builder, const ContainerContext& context);
}
