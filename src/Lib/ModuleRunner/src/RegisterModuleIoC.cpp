/*
 * Fills the container builder with the module libraries and handlers, and brings up the first
 * modules at run time. ModuleRunner::RunModules calls PreInitModule first, since a preset can be
 * found by id only after its module has registered it, and ActivateInitialModule when no stored
 * preset was named.
 */
#include "ModuleRunner/RegisterModuleIoC.h"

#include "ModuleRunner/CapturingHandler.h"
#include "ModuleRunner/EditingHandler.h"
#include "ModuleRunner/LauncherHandler.h"
#include "ModuleRunner/ScreenshotingHandler.h"
#include "ModuleRunner/ScrollingHandler.h"

#include "Korvel/Rv/Module/Capturing/IModule.h"
#include "Korvel/Rv/Module/Common/IModule.h"
#include "Korvel/Rv/Module/IModuleRunner.h"
#include "Korvel/Rv/Module/Launcher/IModule.h"
#include "Korvel/Rv/Module/Screenshoting/IModule.h"

#include <Hypodermic/ContainerBuilder.h>

#include <glog/logging.h>

namespace Korvel::Rv
{
void RegisterModuleIoC(Hypodermic::ContainerBuilder& builder)
{
    for (const auto& registerModule : AVAILABLE_RV_MODULES)
        registerModule(builder);
    RegisterHandlers(builder);
}

void RegisterHandlers(Hypodermic::ContainerBuilder& builder)
{
    // All five share one interface, which lets ModuleRunner::Configure collect them with a single
    // resolveAll.
    builder.registerType<LauncherHandler>().as<Module::IHandler>();
    builder.registerType<EditingHandler>().as<Module::IHandler>();
    builder.registerType<CapturingHandler>().as<Module::IHandler>();
    builder.registerType<ScreenshotingHandler>().as<Module::IHandler>();
    builder.registerType<ScrollingHandler>().as<Module::IHandler>();
}

void PreInitModule(Module::IModuleRunner* runner)
{
    // The returned pointers are not needed: taking a module makes the runner create, configure and
    // keep it, which also registers its presets.
    runner->GetModule<Module::Common::IModule>();
    runner->GetModule<Module::Capturing::IModule>();
    // Its presets (and their hotkeys and --activate-preset names) exist only once it is taken.
    runner->GetModule<Module::Screenshoting::IModule>();
}

void ActivateInitialModule(Module::IModuleRunner* runner, const Module::ActivationContext& context)
{
    auto* launcher = runner->GetModule<Module::Launcher::IModule>();
    if (!launcher)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": the launcher module is not available; no module is shown";
        return;
    }
    // Called on the module itself because the runner's Activate has no parameter for the context.
    launcher->Activate(context);
}
}
