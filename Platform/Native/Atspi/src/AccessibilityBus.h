#pragma once

#include <string>

namespace Native
{
// Whether a D-Bus daemon answers at `address` (libatspi ends the process when it cannot
// reach its bus, so it is only pointed at one that answered).
bool AccessibilityBusAnswers(const std::string& address);
}
