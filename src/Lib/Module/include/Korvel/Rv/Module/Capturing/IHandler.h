/*
 * Declares what the recording module may ask of the rest of the program, on top of the common
 * handler contract.
 */
#pragma once

#include "Korvel/Rv/Module/IHandler.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Korvel
{
class ioPath;
}

namespace Korvel::Rv
{
class IProject;
}

namespace Korvel::Rv::Module::Capturing
{
// Requests of the recording module.
class IHandler : public virtual Module::IHandler
{
public:
    // Numbered for this handler alone: General is 2 here but 0 in the editing handler and in
    // UI::SettingDialogPage, so a page must be mapped by name, not cast.
    enum SettingsDialogPage : std::int32_t
    {
        Effects = 0,
        WebCamera = 1,
        General = 2,
    };

    ~IHandler() override;

    // Leaves the recording module for the launcher; false when that cannot be done.
    virtual bool CloseRequest() = 0;
    virtual void OnCapturingStopped() = 0;
    virtual void OnCapturingStopped(const std::shared_ptr<IProject>& project, std::function<void()> first,
                                    std::function<void()> second) = 0;
    virtual void OnCapturingCanceled() = 0;
    virtual void ShowSettingsDialogPage(SettingsDialogPage page) = 0;
    virtual void OpenProjectRequest(const Korvel::ioPath& path) = 0;
    virtual void OnExternalStimulusRecordSchedule() = 0;
    virtual void ScreenshotRequest() = 0;
};
}
