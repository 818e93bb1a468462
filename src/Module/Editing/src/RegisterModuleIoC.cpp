/*
 * Registers the editing module and its factory with Hypodermic, which deduces the constructor
 * parameters and resolves each by type. That takes complete types, hence the headers for classes
 * the code below never names.
 */
#include "Korvel/Rv/Module/Editing/RegisterModuleIoC.h"

#include "AudioComponentInstallHelper/AudioComponentInstallHelper.h"
#include "AutoSwitchCaptureMethodHelper/AutoSwitchCaptureMethodHelper.h"
#include "FS/IFileManager.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILinksOpener.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/App/ISettingsManager.h"
#include "Korvel/Rv/ConvertationSettings/IConvertationSettingsController.h"
#include "Korvel/Rv/Converter/IConverterFactory.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Module/Editing/Editing.h"
#include "Korvel/Rv/Module/Editing/Factory.h"
#include "Korvel/Rv/Module/ModuleKey.h"
#include "Korvel/Rv/Project/IProjectManager.h"
#include "Korvel/Rv/Project/IProjectStreamsBuilder.h"
#include "Korvel/Rv/Sharing/SharingManager.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "Korvel/Rv/UserSettings/ConvertationSettings.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"
#include "Korvel/Rv/Converter/SimplePhotoConverter.h"
#include "MM/ISimpleAudioPlayer.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "SettingsManagers/IProductSettingsManager.h"
#include "ParentProvider/ParentProvider.h"
#include "UtilUI/CaptureDockMenu.h"
#include "UtilUI/CaptureTrayIcon.h"
#include "UtilUI/CaptureTrayIconBlocker.h"
#include "UtilUI/MainMenuBar.h"
#include "WindowPositionHelper/WindowPositionHelper.h"

#include <Hypodermic/ContainerBuilder.h>

namespace Korvel::Rv::Module::Editing
{
// Only records how to build the types: nothing is constructed until the built container is asked
// for one, so the module's other dependencies may be registered before or after this call.
void RegisterModuleIoC(Hypodermic::ContainerBuilder& builder)
{
    builder.registerType<Factory>();
    // The general module interface is the registered type; the editing interface only supplies the
    // name, "N6Korvel2Rv6Module7Editing7IModuleE". Callers must pass the same key to resolveNamed.
    // Without singleInstance() each such call builds another module with its own window.
    builder.registerType<Editing>().named<Rv::Module::IModule>(ModuleKey<Rv::Module::Editing::IModule>());
}
}
