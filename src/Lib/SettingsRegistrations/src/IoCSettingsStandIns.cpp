#include "SettingsRegistrations/IoCSettingsStandIns.h"

#include "Korvel/Rv/UserSettings/NullSocialProtocolFactory.h"
#include "SettingsController/UnavailableAccelerationSwitch.h"
#include "SettingsController/UnavailableLaunchAtLogin.h"

namespace Korvel::Rv
{
void ConfigureSettingsStandIns(Hypodermic::ContainerBuilder& builder, const ContainerContext&)
{
    builder.registerType<UnavailableLaunchAtLogin>().as<ILaunchAtLogin>().singleInstance().useIfNone();
    builder.registerType<UnavailableAccelerationSwitch>().as<IAccelerationSwitch>().singleInstance().useIfNone();
    builder.registerType<NullSocialProtocolFactory>().as<ISocialProtocolFactory>().singleInstance().useIfNone();
}
}
