#include "Vistrel/IoCBuilder.h"

#include "ParentProvider/ParentProvider.h"
#include "WindowPositionHelper/WindowPositionHelper.h"

#include <glog/logging.h>

namespace Korvel::Rv
{
// The conversion-settings controller and the two helper dialogs (capture method, system-audio
// component) join here with the issues that build their libraries.
void ConfigureGuiWidgets(Hypodermic::ContainerBuilder& builder, const ContainerContext&)
{
    builder.registerType<UI::ParentProvider>().singleInstance();
    builder.registerType<UI::WindowPositionHelper>().singleInstance();
    LOG(INFO) << __PRETTY_FUNCTION__
              << ": no conversion-settings controller or capture helper dialogs yet; they are not registered";
}
}
