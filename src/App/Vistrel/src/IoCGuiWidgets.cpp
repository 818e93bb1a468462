/*
 * Registers the helper objects behind the program's windows and dialogs. The conversion-settings
 * controller has a creation function of its own, because it needs a further call after its
 * constructor. The two capture and audio helpers come from autowiring factories, while the parent
 * provider and the window positions are single instances of the container.
 */
#include "Vistrel/IoCBuilder.h"

#include "AudioComponentInstallHelper/AudioComponentInstallHelper.h"
#include "AutoSwitchCaptureMethodHelper/AutoSwitchCaptureMethodHelper.h"
#include "IoC/IoCUtils.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILinksOpener.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/App/ResourcesPath.h"
#include "Korvel/Rv/ConvertationSettings/ConvertationSettingsController.h"
#include "Korvel/Rv/IAudioProvider.h"
#include "ParentProvider/ParentProvider.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "WindowPositionHelper/WindowPositionHelper.h"

namespace Korvel::Rv
{
namespace
{
// The controller learns the resources folder before anybody else sees it.
std::shared_ptr<IConvertationSettingsController> CreateConvertationSettingsController(
    Hypodermic::ComponentContext& container)
{
    // Resolving the specific interface picks the application store; the controller then receives
    // it under the general App::ISettingsManager type.
    std::shared_ptr<App::ISettingsManager> store = container.resolve<IApplicationSettingsManager>();
    auto controller = std::make_shared<ConvertationSettingsController>(store);
    // This step is why a plain type registration would not do: it would hand out a controller
    // without the folder.
    controller->SetPathToResources(App::GetPathToResources());
    return controller;
}
}

// The conversion-settings controller, the parent windows of dialogs, the window positions and the
// two helpers of the capture method and of the system-audio component.
void ConfigureGuiWidgets(Hypodermic::ContainerBuilder& builder, const ContainerContext&)
{
    builder.registerInstanceFactory(
        WeakSingletonFactory<IConvertationSettingsController>(&CreateConvertationSettingsController));
    // These two stay with the container, so all who resolve them share the same object.
    builder.registerType<UI::ParentProvider>().singleInstance();
    builder.registerType<UI::WindowPositionHelper>().singleInstance();
    builder.registerInstanceFactory(
        WeakSingletonAutowireableFactory<AutowireableTypeWrapper<UI::AutoSwitchCaptureMethodHelper>,
                                         UI::AutoSwitchCaptureMethodHelper>());
    builder.registerInstanceFactory(
        WeakSingletonAutowireableFactory<AutowireableTypeWrapper<UI::AudioComponentInstallHelper>,
                                         UI::AudioComponentInstallHelper>());
}
}
