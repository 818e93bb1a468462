/*
 * Carries out the editor's requests. Close, capture and screenshot share LeaveEditorFor, which
 * swaps the editor for the target module and then may drop the editor from the runner; the
 * settings request goes to the common module instead. Nothing is kept between requests.
 */
#include "ModuleRunner/EditingHandler.h"

#include "ModuleAccess.h"

#include "Korvel/Rv/Module/Capturing/IModule.h"
#include "Korvel/Rv/Module/Common/IModule.h"
#include "Korvel/Rv/Module/Editing/IModule.h"
#include "Korvel/Rv/Module/Launcher/IModule.h"
#include "Korvel/Rv/Module/Screenshoting/IModule.h"

namespace Korvel::Rv
{
EditingHandler::EditingHandler() = default;
EditingHandler::~EditingHandler() = default;

template <class Target>
void EditingHandler::LeaveEditorFor(const char* caller)
{
    Module::IModuleRunner* runner = GetRunner();
    auto* editor = ModuleAccess::Take<Module::Editing::IModule>(runner, caller);
    if (!editor)
        return;
    // Taken before the editor is deactivated, so a missing target leaves the editor as it was, and
    // unreleased.
    auto* target = ModuleAccess::Take<Target>(runner, caller);
    if (!target)
        return;
    editor->Deactivate();
    target->Activate();
    // The runner lets a released module go from the event loop, so the editor, whose request
    // this may be, stays alive until its call has returned.
    if (editor->CanBeReleased())
        runner->ReleaseModule(Module::ModuleKey<Module::Editing::IModule>());
}

void EditingHandler::CloseRequest()
{
    LeaveEditorFor<Module::Launcher::IModule>(__PRETTY_FUNCTION__);
}

void EditingHandler::CaptureRequest()
{
    LeaveEditorFor<Module::Capturing::IModule>(__PRETTY_FUNCTION__);
}

void EditingHandler::ScreenshotRequest()
{
    LeaveEditorFor<Module::Screenshoting::IModule>(__PRETTY_FUNCTION__);
}

void EditingHandler::ShowSettingsDialogPage(SettingsDialogPage page)
{
    // General is the one page served here; other values are ignored without a log entry.
    if (page != General)
        return;
    if (auto* common = ModuleAccess::Take<Module::Common::IModule>(GetRunner(), __PRETTY_FUNCTION__))
        common->ShowSettingsDialog(UI::General);
}

void EditingHandler::OpenTlRequest(const std::shared_ptr<IProject>&, std::function<void()> first,
                                   std::function<void()>)
{
    // The project and the second function are dropped, so nothing passed as second is run from
    // here.
    first();
}
}
