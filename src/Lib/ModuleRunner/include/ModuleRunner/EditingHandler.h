#pragma once

#include "Korvel/Rv/Module/AbstractHandler.h"
#include "Korvel/Rv/Module/Editing/IHandler.h"

namespace Korvel::Rv
{
// Requests of the editor. Leaving the editor switches to the target module and then releases
// the editing module when it agrees.
class EditingHandler : public Module::Editing::IHandler, public Module::AbstractHandler
{
public:
    EditingHandler();
    ~EditingHandler() override;

    void CloseRequest() override;
    void CaptureRequest() override;
    void ScreenshotRequest() override;
    void ShowSettingsDialogPage(SettingsDialogPage page) override;
    // Calls first at once; an empty first throws std::bad_function_call.
    void OpenTlRequest(const std::shared_ptr<IProject>& project, std::function<void()> first,
                       std::function<void()> second) override;

private:
    template <class Target>
    void LeaveEditorFor(const char* caller);
};
}
