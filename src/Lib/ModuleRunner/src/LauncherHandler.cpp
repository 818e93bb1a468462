/*
 * Turns launcher requests into module switches, a settings dialog or the end of the program. Each
 * switch takes both modules first and changes nothing when one is missing; quitting polls the
 * modules the runner holds before it reaches QuitApplication.
 */
#include "ModuleRunner/LauncherHandler.h"

#include "ModuleAccess.h"

#include "Korvel/Rv/Module/Capturing/IModule.h"
#include "Korvel/Rv/Module/Common/IModule.h"
#include "Korvel/Rv/Module/Editing/IModule.h"
#include "Korvel/Rv/Module/Launcher/IModule.h"
#include "Korvel/Rv/Module/Screenshoting/IModule.h"

#include <QCoreApplication>

namespace Korvel::Rv
{
LauncherHandler::LauncherHandler() = default;
LauncherHandler::~LauncherHandler() = default;

void LauncherHandler::CloseRequest()
{
    Module::IModuleRunner* runner = GetRunner();
    if (!runner)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no module runner";
        return;
    }
    // The runner lists just the modules taken so far, and the first refusal ends the poll: if the
    // second of three refuses, the third is not asked and the program goes on.
    for (Module::IModule* module : runner->GetModules())
    {
        if (!module->CanQuit())
            return;
    }
    QuitApplication();
}

void LauncherHandler::CaptureRequest()
{
    ModuleAccess::Switch<Module::Launcher::IModule, Module::Capturing::IModule>(GetRunner(), __PRETTY_FUNCTION__);
}

void LauncherHandler::EditorRequest()
{
    ModuleAccess::Switch<Module::Launcher::IModule, Module::Editing::IModule>(GetRunner(), __PRETTY_FUNCTION__);
}

void LauncherHandler::ScreenshotRequest()
{
    ModuleAccess::Switch<Module::Launcher::IModule, Module::Screenshoting::IModule>(GetRunner(),
                                                                                  __PRETTY_FUNCTION__);
}

void LauncherHandler::ShowSettingsDialogPage(SettingsDialogPage page)
{
    if (page != Scheduler)
        return;
    if (auto* common = ModuleAccess::Take<Module::Common::IModule>(GetRunner(), __PRETTY_FUNCTION__))
        common->ShowSettingsDialog(UI::TimerOptions);
}

void LauncherHandler::QuitApplication()
{
    // Returns to the caller; the event loop ends once control is back in it.
    QCoreApplication::quit();
}
}
