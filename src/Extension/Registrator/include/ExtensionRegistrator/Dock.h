#pragma once

#include "ExtensionRegistrator/ActiveWindowShower.h"

namespace Korvel::Rv::Extension
{
// Shows the active module's window when the program's Dock icon is clicked; on Linux a
// "click" is what the Dock stand-in reports (a second start of the program).
class Dock : public ActiveWindowShower
{
public:
    Dock();
    ~Dock() override;

private:
    int m_clickHandlerId = 0;
};
}
