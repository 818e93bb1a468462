/*
 * Leads from the screenshot module back to the launcher or on to the editor, with or without a
 * file to open. Both editor requests fall back to CloseRequest when there is no editing module,
 * and that in turn changes nothing if the launcher is missing too.
 */
#include "ModuleRunner/ScreenshotingHandler.h"

#include "ModuleAccess.h"

#include "Korvel/Rv/Module/Editing/IModule.h"
#include "Korvel/Rv/Module/Launcher/IModule.h"
#include "Korvel/Rv/Module/Screenshoting/IModule.h"
#include "Korvel/ioPath.h"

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
    // Without an editing module the screenshot module still has to close.
    if (!ModuleAccess::Switch<Module::Screenshoting::IModule, Module::Editing::IModule>(GetRunner(),
                                                                                      __PRETTY_FUNCTION__))
        CloseRequest();
}

void ScreenshotingHandler::EditorRequest(const Korvel::ioPath& path)
{
    auto* screenshots = ModuleAccess::Take<Module::Screenshoting::IModule>(GetRunner(), __PRETTY_FUNCTION__);
    if (!screenshots)
        return;
    auto* editor = ModuleAccess::Take<Module::Editing::IModule>(GetRunner(), __PRETTY_FUNCTION__);
    if (!editor)
    {
        // Nothing has been deactivated yet, so CloseRequest makes the whole switch to the launcher
        // itself.
        CloseRequest();
        return;
    }
    // ActivateAndOpenProject takes the place of Activate, so Switch does not fit here.
    screenshots->Deactivate();
    editor->ActivateAndOpenProject(path);
}
}
