/*
 * Declares what the editing module may ask of the rest of the program, on top of the common
 * handler contract.
 */
#pragma once

#include "Korvel/Rv/Module/IHandler.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Korvel::Rv
{
class IProject;
}

namespace Korvel::Rv::Module::Editing
{
// Requests of the editing module.
class IHandler : public virtual Module::IHandler
{
public:
    // Separate from the recording handler's enum of the same name, where 0 means Effects.
    enum SettingsDialogPage : std::int32_t
    {
        General = 0,
    };

    ~IHandler() override;

    virtual void CloseRequest() = 0;
    virtual void CaptureRequest() = 0;
    virtual void ScreenshotRequest() = 0;
    virtual void ShowSettingsDialogPage(SettingsDialogPage page) = 0;
    virtual void OpenTlRequest(const std::shared_ptr<IProject>& project, std::function<void()> first,
                               std::function<void()> second) = 0;
};
}
