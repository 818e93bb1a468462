#pragma once

// What the text panel is resetting while it announces a reset mode on the event bus; text boxes
// keep editing through it whatever the mode.

namespace Korvel::VovudEro
{
enum class ResetMode : int
{
    None = 0,
    RemoveAll = 1,
};
}
