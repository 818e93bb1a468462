#pragma once

#include <cstdint>

namespace Korvel::Rv::Module
{
// How the program was started; the launcher module reads it from its start-up activation.
enum RunState : std::int32_t
{
    Normal = 0,         // an ordinary start
    HiddenInTray = 1,   // started hidden in the tray (launch at login)
    FromTaliro = 2,     // started by the sibling video editor
};

// What the start-up activation of a module receives.
class ActivationContext
{
public:
    ActivationContext() = default;
    explicit ActivationContext(RunState state)
        : runState(state)
    {
    }
    virtual ~ActivationContext();

    RunState runState = Normal;
};
}
