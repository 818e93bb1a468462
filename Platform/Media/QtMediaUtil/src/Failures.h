#pragma once

#include <string>

namespace Korvel::Util::Details
{
// Throws Korvel::Proc::ProcException with the description.
[[noreturn]] void ThrowConversionFailure(const std::string& description);
// Throws Korvel::Core::MemoryException for a picture of that size that could not be allocated.
[[noreturn]] void ThrowOutOfMemory(int width, int height);
}
