#include "Vistrel/IoCBuilder.h"

#include "Korvel/App/ICustomizationManager.h"
#include "UtilUI/CaptureDockMenu.h"
#include "UtilUI/CaptureTrayIcon.h"
#include "UtilUI/CaptureTrayIconBlocker.h"
#include "UtilUI/MainMenuBar.h"

namespace Korvel::Rv
{
// The application-wide menu surfaces, one each per container.
void ConfigureMenu(Hypodermic::ContainerBuilder& builder, const ContainerContext&)
{
    builder.registerType<UI::MainMenuBar>().singleInstance();
    builder.registerType<UI::CaptureTrayIcon>().singleInstance();
    builder.registerType<UI::CaptureTrayIconBlocker>().singleInstance();
    builder.registerType<UI::CaptureDockMenu>().singleInstance();
}
}
