#include "SettingsRegistrations/IoCUserSettigns.h"

#include "IoC/IoCUtils.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Rv/UserSettings/CaptureFinishActionSettings.h"
#include "Korvel/Rv/UserSettings/ConvertationSettings.h"
#include "Korvel/Rv/UserSettings/CounterSettings.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/Rv/UserSettings/OverlaySettings.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"
#include "Korvel/Rv/UserSettings/SocialSettings.h"
#include "Korvel/Rv/UserSettings/UiSettings.h"
#include "Korvel/Rv/UserSettings/UserSettingsController.h"
#include "Korvel/Rv/UserSettings/WatermarkSettings.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "SettingsManagers/IProductSettingsManager.h"

namespace Korvel::Rv
{
namespace
{
template <class Settings>
void RegisterUnderOwnType(Hypodermic::ContainerBuilder& builder)
{
    builder.registerInstanceFactory(WeakSingletonAutowireableFactory<AutowireableTypeWrapper<Settings>, Settings>());
}
}

void ConfigureUserSettings(Hypodermic::ContainerBuilder& builder, const ContainerContext&)
{
    RegisterUnderOwnType<CaptureFinishActionSettings>(builder);
    RegisterUnderOwnType<ConvertationSettings>(builder);
    RegisterUnderOwnType<HotkeySettings>(builder);
    RegisterUnderOwnType<PathsSettings>(builder);
    RegisterUnderOwnType<WatermarkSettings>(builder);
    RegisterUnderOwnType<ProductSettings>(builder);
    builder.registerInstanceFactory(WeakSingletonAutowireableFactory<UiSettings, IUiSettings>());
    builder.registerInstanceFactory(
        WeakSingletonAutowireableFactory<UserSettingsController, IUserSettingsController>());
    builder.registerInstanceFactory(WeakSingletonAutowireableFactory<CounterSettings, ICounterSettings>());
    RegisterUnderOwnType<SocialSettings>(builder);
}
}
