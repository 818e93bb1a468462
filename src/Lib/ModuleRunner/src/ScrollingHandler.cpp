/*
 * Switches from the scrolling module to the launcher or the editor; if either side of a switch is
 * missing, the scrolling module stays as it was.
 */
#include "ModuleRunner/ScrollingHandler.h"

#include "ModuleAccess.h"

#include "Korvel/Rv/Module/Editing/IModule.h"
#include "Korvel/Rv/Module/Launcher/IModule.h"
#include "Korvel/Rv/Module/Scrolling/IModule.h"

namespace Korvel::Rv
{
ScrollingHandler::ScrollingHandler() = default;
ScrollingHandler::~ScrollingHandler() = default;

void ScrollingHandler::CloseRequest()
{
    ModuleAccess::Switch<Module::Scrolling::IModule, Module::Launcher::IModule>(GetRunner(), __PRETTY_FUNCTION__);
}

void ScrollingHandler::EditorRequest()
{
    ModuleAccess::Switch<Module::Scrolling::IModule, Module::Editing::IModule>(GetRunner(), __PRETTY_FUNCTION__);
}
}
