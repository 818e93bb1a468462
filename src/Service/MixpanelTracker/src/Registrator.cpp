#include "MixpanelTracker/Registrator.h"

#include "MixpanelTracker/MixpanelTracker.h"

#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/IHardwareIdSource.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Rv/ISessionId.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "SettingsManagers/IProductSettingsManager.h"

namespace Korvel::Rv::Service::MixpanelTracker
{
Hypodermic::ContainerBuilder Register()
{
    Hypodermic::ContainerBuilder builder;
    builder
        .registerInstanceFactory([](Hypodermic::ComponentContext& context) {
            return std::static_pointer_cast<Tracking::IRvTrackingEndpoint>(std::make_shared<MixpanelTracker>(
                context.resolve<App::ICustomizationManager>(), context.resolve<App::IHardwareIdSource>(),
                context.resolve<ProductSettings>(), context.resolve<ISessionId>()));
        })
        .singleInstance();
    return builder;
}
}
