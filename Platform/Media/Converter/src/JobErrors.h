#pragma once

#include <Korvel/Proc/TranscodingErrors.h>

#include <string>

namespace Korvel::Rv::Converting
{
// Throws a Korvel::Proc::ProcException with `code` and `text`.
[[noreturn]] void ThrowJobError(Korvel::Proc::TranscodingErrors code, const std::string& text);
}
