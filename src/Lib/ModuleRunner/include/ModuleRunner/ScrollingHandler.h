#pragma once

#include "Korvel/Rv/Module/AbstractHandler.h"
#include "Korvel/Rv/Module/Scrolling/IHandler.h"

namespace Korvel::Rv
{
// Requests of the scrolling module: back to the launcher, or on to the editor.
class ScrollingHandler : public Module::Scrolling::IHandler, public Module::AbstractHandler
{
public:
    ScrollingHandler();
    ~ScrollingHandler() override;

    void CloseRequest() override;
    void EditorRequest() override;
};
}
