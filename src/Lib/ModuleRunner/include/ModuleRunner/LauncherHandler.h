#pragma once

#include "Korvel/Rv/Module/AbstractHandler.h"
#include "Korvel/Rv/Module/Launcher/IHandler.h"

namespace Korvel::Rv
{
// Requests of the launcher: switch to the recording, editing or screenshot module, open the
// scheduler settings, or quit when every module agrees.
class LauncherHandler : public Module::Launcher::IHandler, public Module::AbstractHandler
{
public:
    LauncherHandler();
    ~LauncherHandler() override;

    void CloseRequest() override;
    void CaptureRequest() override;
    void EditorRequest() override;
    void ScreenshotRequest() override;
    void ShowSettingsDialogPage(SettingsDialogPage page) override;

protected:
    // Ends the application's event loop.
    virtual void QuitApplication();
};
}
