/*
 * Tells the Hypodermic container how to build the launcher module's factory and controller.
 */
#include "Korvel/Rv/Module/Launcher/RegisterModuleIoC.h"

#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Module/Launcher/Controller.h"
#include "Korvel/Rv/Module/Launcher/Factory.h"
#include "Korvel/Rv/Module/ModuleKey.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"
#include "AudioComponentInstallHelper/AudioComponentInstallHelper.h"
#include "Feedback/IFeedbackController.h"
#include "ParentProvider/ParentProvider.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "SettingsManagers/IProductSettingsManager.h"
#include "Tutorial/ITutorialManager.h"
#include "UtilUI/CaptureDockMenu.h"
#include "UtilUI/CaptureTrayIcon.h"
#include "UtilUI/CaptureTrayIconBlocker.h"
#include "UtilUI/MainMenuBar.h"
#include "WindowPositionHelper/WindowPositionHelper.h"

#include <Hypodermic/ContainerBuilder.h>

namespace Korvel::Rv::Module::Launcher
{
void RegisterModuleIoC(Hypodermic::ContainerBuilder& builder)
{
    // No lifetime is set on either registration, so Hypodermic's default holds and each resolve
    // builds a new instance. Constructor arguments are resolved from the same container.
    builder.registerType<Factory>();
    // The controller is registered under a name, so that several modules can share the IModule
    // interface. It has to be resolved with this same key; Launcher::IModule serves here just to
    // form the key.
    builder.registerType<Controller>().named<Rv::Module::IModule>(ModuleKey<Launcher::IModule>());
}
}
