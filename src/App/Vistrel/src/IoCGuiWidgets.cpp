#include "Vistrel/IoCBuilder.h"

#include "IoC/IoCUtils.h"
#include "Korvel/App/ResourcesPath.h"
#include "Korvel/Rv/ConvertationSettings/ConvertationSettingsController.h"
#include "ParentProvider/ParentProvider.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "WindowPositionHelper/WindowPositionHelper.h"

#include <glog/logging.h>

namespace Korvel::Rv
{
namespace
{
// The controller learns the resources folder before anybody else sees it.
std::shared_ptr<IConvertationSettingsController> CreateConvertationSettingsController(
    Hypodermic::ComponentContext& container)
{
    std::shared_ptr<App::ISettingsManager> store = container.resolve<IApplicationSettingsManager>();
    auto controller = std::make_shared<ConvertationSettingsController>(store);
    controller->SetPathToResources(App::GetPathToResources());
    return controller;
}
}

// The two helper dialogs (capture method, system-audio component) join here with the issues that
// build their libraries.
void ConfigureGuiWidgets(Hypodermic::ContainerBuilder& builder, const ContainerContext&)
{
    builder.registerInstanceFactory(
        WeakSingletonFactory<IConvertationSettingsController>(&CreateConvertationSettingsController));
    builder.registerType<UI::ParentProvider>().singleInstance();
    builder.registerType<UI::WindowPositionHelper>().singleInstance();
    LOG(INFO) << __PRETTY_FUNCTION__ << ": no capture helper dialogs yet; they are not registered";
}
}
