#pragma once

#include "EnduranceOptions.h"

namespace Endurance
{
// The program started as a user starts it (a private HOME, the full-screen preset from the
// command line, system sound on) records the clicking bar-code content through
// `options.cycles` pause/resume cycles by the pause hotkey at random intervals of 0.5-3 s, then
// stops by one press of the start/stop hotkey and waits for the editor; prints the sync figures.
// Returns the exit status.
int RunPauses(const Options& options);
}
