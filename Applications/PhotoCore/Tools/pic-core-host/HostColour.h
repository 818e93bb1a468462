#pragma once

// Colours as the host's command line writes them: "#RRGGBB", or "#RRGGBBAA" where AA is the
// opacity.

#include <Korvel/Proc/Color.h>

#include <optional>
#include <string>

namespace PicCoreHost
{
// The colour written as "#RRGGBB" (opaque) or, when `withOpacity`, also as "#RRGGBBAA"; nothing
// for any other text.
std::optional<Korvel::Proc::Color> ParseHexColour(const std::string& text, bool withOpacity);
}
