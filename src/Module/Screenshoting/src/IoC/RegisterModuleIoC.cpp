/*
 * Tells the dependency container how to build the screenshot module and its configurator. The
 * configurator comes from a factory lambda that resolves its nine collaborators, while the module
 * is registered by type, so the container finds the module's constructor arguments itself, the
 * configurator among them. The collaborators of both must be registered as well before a module is
 * resolved.
 */
#include "Korvel/Rv/Module/Screenshoting/RegisterModuleIoC.h"

#include "Configurator/Configurator.h"
#include "Module/Module.h"

#include "AreaSelector/ISelector.h"
#include "Common/CursorPositionProvider.h"
#include "FS/IFileManager.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/App/ISettingsManager.h"
#include "Korvel/Rv/Converter/IConverterFactory.h"
#include "Korvel/Rv/Converter/SimplePhotoConverter.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Module/ModuleKey.h"
#include "Korvel/Rv/Sharing/SharingManager.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "Korvel/Rv/UserSettings/ConvertationSettings.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"
#include "MM/ISimpleAudioPlayer.h"
#include "ParentProvider/ParentProvider.h"
#include "ScreenPainting/IPaintingController.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "SettingsManagers/IProductSettingsManager.h"
#include "UtilUI/CaptureTrayIcon.h"
#include "UtilUI/MainMenuBar.h"

#include <Hypodermic/ContainerBuilder.h>

namespace Korvel::Rv::Module::Screenshoting
{
void RegisterModuleIoC(Hypodermic::ContainerBuilder& builder)
{
    // One new configurator per resolution, over the system's grabber.
    builder.registerInstanceFactory([](Hypodermic::ComponentContext& context) {
        // The lambda calls the nine-argument constructor explicitly, which settles the choice
        // between the two overloads.
        return std::make_shared<Configurator>(
            context.resolve<Service::AreaSelector::ISelector>(), context.resolve<App::ICustomizationManager>(),
            context.resolve<ProductSettings>(), context.resolve<IUiSettings>(),
            context.resolve<App::ILookAndFeelManager>(), context.resolve<Tracking::IStatisticsManager>(),
            context.resolve<Service::ScreenPainting::IPaintingController>(),
            context.resolve<IApplicationSettingsManager>(), context.resolve<ICursorPositionProvider>());
    });
    // The name is made from the screenshot interface, so modules that share IModule can be told
    // apart. The interface is spelled from Rv because plain Module means the class inside this
    // namespace.
    builder.registerType<Module>().named<Rv::Module::IModule>(ModuleKey<Screenshoting::IModule>());
}
}
