/*
 * Answers the recording module's requests by moving control to another module or calling the
 * common module. The plain switches go through ModuleAccess::Switch, which takes both modules
 * before it touches either, so a missing one leaves the recording module as it was. Opening a
 * project does these steps by hand, because the editor has to be started with a path. Modules are
 * looked up through GetRunner() on each request; the handler keeps none of them.
 */
#include "ModuleRunner/CapturingHandler.h"

#include "ModuleAccess.h"

#include "Korvel/Rv/Module/Capturing/IModule.h"
#include "Korvel/Rv/Module/Common/IModule.h"
#include "Korvel/Rv/Module/Editing/IModule.h"
#include "Korvel/Rv/Module/Launcher/IModule.h"
#include "Korvel/Rv/Module/Screenshoting/IModule.h"

namespace Korvel::Rv
{
namespace
{
// The settings page that each page value of the recording module stands for.
bool SettingsPageOf(Module::Capturing::IHandler::SettingsDialogPage page, UI::SettingDialogPage& result)
{
    // There is no default case: a value outside these three leaves result untouched and yields
    // false, and the caller then opens no dialog.
    switch (page)
    {
    case Module::Capturing::IHandler::Effects:
        result = UI::Effects;
        return true;
    case Module::Capturing::IHandler::WebCamera:
        result = UI::WebCamera;
        return true;
    case Module::Capturing::IHandler::General:
        result = UI::General;
        return true;
    }
    return false;
}
}

CapturingHandler::CapturingHandler() = default;
CapturingHandler::~CapturingHandler() = default;

bool CapturingHandler::CloseRequest()
{
    // True tells the caller that the launcher was activated; false means that neither module was
    // touched.
    return ModuleAccess::Switch<Module::Capturing::IModule, Module::Launcher::IModule>(GetRunner(),
                                                                                     __PRETTY_FUNCTION__);
}

void CapturingHandler::OnCapturingStopped()
{
    ModuleAccess::Switch<Module::Capturing::IModule, Module::Editing::IModule>(GetRunner(), __PRETTY_FUNCTION__);
}

void CapturingHandler::OnCapturingStopped(const std::shared_ptr<IProject>&, std::function<void()>,
                                          std::function<void()>)
{
    // A virtual call, so a derived class that overrides the plain overload handles both forms.
    static_cast<Module::Capturing::IHandler*>(this)->OnCapturingStopped();
}

void CapturingHandler::OnCapturingCanceled()
{
    ModuleAccess::Switch<Module::Capturing::IModule, Module::Launcher::IModule>(GetRunner(), __PRETTY_FUNCTION__);
}

void CapturingHandler::ShowSettingsDialogPage(SettingsDialogPage page)
{
    // General just gives the variable a value; it is not shown unless SettingsPageOf returned
    // true.
    UI::SettingDialogPage settingsPage = UI::General;
    if (!SettingsPageOf(page, settingsPage))
        return;
    if (auto* common = ModuleAccess::Take<Module::Common::IModule>(GetRunner(), __PRETTY_FUNCTION__))
        common->ShowSettingsDialog(settingsPage);
}

void CapturingHandler::OpenProjectRequest(const Korvel::ioPath& path)
{
    auto* recording = ModuleAccess::Take<Module::Capturing::IModule>(GetRunner(), __PRETTY_FUNCTION__);
    if (!recording)
        return;
    // The editor is taken before the recording module is deactivated; otherwise a missing editor
    // would leave nothing in its place.
    auto* editor = ModuleAccess::Take<Module::Editing::IModule>(GetRunner(), __PRETTY_FUNCTION__);
    if (!editor)
        return;
    recording->Deactivate();
    editor->ActivateAndOpenProject(path);
}

void CapturingHandler::OnExternalStimulusRecordSchedule()
{
    if (auto* common = ModuleAccess::Take<Module::Common::IModule>(GetRunner(), __PRETTY_FUNCTION__))
        common->HideAllActiveWindows();
}

void CapturingHandler::ScreenshotRequest()
{
    ModuleAccess::Switch<Module::Capturing::IModule, Module::Screenshoting::IModule>(GetRunner(),
                                                                                   __PRETTY_FUNCTION__);
}
}
