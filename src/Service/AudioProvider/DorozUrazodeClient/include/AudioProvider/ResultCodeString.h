#pragma once

#include <string>

namespace Korvel::Rv::Service
{
// The constant name of a driver result code ("kIOReturnSuccess", "kIOReturnNoDevice" ...), or
// the code as signed decimal text when it has none.
std::string GetResultCodeString(int code);
} // namespace Korvel::Rv::Service
