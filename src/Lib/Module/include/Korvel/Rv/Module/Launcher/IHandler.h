#pragma once

#include "Korvel/Rv/Module/IHandler.h"

#include <cstdint>

namespace Korvel::Rv::Module::Launcher
{
// Requests of the launcher module.
class IHandler : public virtual Module::IHandler
{
public:
    enum SettingsDialogPage : std::int32_t
    {
        Scheduler = 0, // the timer options
    };

    ~IHandler() override;

    // Quits the program when every module agrees.
    virtual void CloseRequest() = 0;
    virtual void CaptureRequest() = 0;
    virtual void EditorRequest() = 0;
    virtual void ScreenshotRequest() = 0;
    virtual void ShowSettingsDialogPage(SettingsDialogPage page) = 0;
};
}
