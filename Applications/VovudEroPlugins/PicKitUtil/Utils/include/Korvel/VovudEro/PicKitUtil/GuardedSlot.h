#pragma once

#include <functional>

namespace Korvel::VovudEro
{
// Runs the work of a Qt slot. A std::exception it throws (a workspace that is gone, a shape of an
// unexpected kind) is written to the error log with the slot's name and goes no further: an
// exception that reaches Qt's event loop ends the program. The work is written so that it
// changes nothing before the point where it can fail.
void RunGuardedSlot(const char* slotName, const std::function<void()>& work);
}
