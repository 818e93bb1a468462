/*
 * Builds the size text used in descriptions and messages: 640 and 480 give "640 x 480".
 */
#include "VideoMode.h"

namespace Korvel::CaptuRE
{
std::string ModeDescription(std::uint32_t width, std::uint32_t height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}
}
