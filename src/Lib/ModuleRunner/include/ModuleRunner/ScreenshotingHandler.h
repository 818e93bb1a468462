#pragma once

#include "Korvel/Rv/Module/AbstractHandler.h"
#include "Korvel/Rv/Module/Screenshoting/IHandler.h"

namespace Korvel::Rv
{
// Requests of the screenshot module: back to the launcher, or on to the editor.
class ScreenshotingHandler : public Module::Screenshoting::IHandler, public Module::AbstractHandler
{
public:
    ScreenshotingHandler();
    ~ScreenshotingHandler() override;

    void CloseRequest() override;
    void EditorRequest() override;
    // The editor opens the written file; without an editing module the module closes.
    void EditorRequest(const Korvel::ioPath& path) override;
};
}
