#include "ModuleRunner/ScreenshotingHandler.h"

#include "ModuleAccess.h"

#include "Korvel/Rv/Module/Editing/IModule.h"
#include "Korvel/Rv/Module/Launcher/IModule.h"
#include "Korvel/Rv/Module/Screenshoting/IModule.h"

namespace Korvel::Rv
{
ScreenshotingHandler::ScreenshotingHandler() = default;
ScreenshotingHandler::~ScreenshotingHandler() = default;

void ScreenshotingHandler::CloseRequest()
{
    ModuleAccess::Switch<Module::Screenshoting::IModule, Module::Launcher::IModule>(GetRunner(), __PRETTY_FUNCTION__);
}

void ScreenshotingHandler::EditorRequest()
{
    ModuleAccess::Switch<Module::Screenshoting::IModule, Module::Editing::IModule>(GetRunner(), __PRETTY_FUNCTION__);
}
}
