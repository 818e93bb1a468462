#pragma once

#include "Korvel/Rv/Module/AbstractHandler.h"
#include "Korvel/Rv/Module/Capturing/IHandler.h"

namespace Korvel::Rv
{
// Requests of the recording module.
class CapturingHandler : public Module::Capturing::IHandler, public Module::AbstractHandler
{
public:
    CapturingHandler();
    ~CapturingHandler() override;

    bool CloseRequest() override;
    // A finished recording opens the editor.
    void OnCapturingStopped() override;
    // Same as OnCapturingStopped(); the project and both functions are not used.
    void OnCapturingStopped(const std::shared_ptr<IProject>& project, std::function<void()> first,
                            std::function<void()> second) override;
    void OnCapturingCanceled() override;
    void ShowSettingsDialogPage(SettingsDialogPage page) override;
    void OpenProjectRequest(const Korvel::ioPath& path) override;
    void OnExternalStimulusRecordSchedule() override;
    void ScreenshotRequest() override;
};
}
