#pragma once

#include <string>

namespace Korvel::Rv
{
// Base name for a new recording: "Recording " followed by the local date and time as
// "yyyy-MM-dd hh.mm.ss" (for example "Recording 2024-03-05 14.07.09"). It holds no character
// that a file name cannot hold.
std::string GetDefaultProjectName();
}
