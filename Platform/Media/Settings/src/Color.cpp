/*
 * Turns a transparency into an alpha byte and weighs a colour's channels into one luminance byte.
 */
#include <Korvel/Proc/Color.h>

#include <algorithm>
#include <cmath>

namespace Korvel::Proc
{
std::uint8_t Color::TransparencyToAlpha(double transparency)
{
    if (!(transparency > 0.0)) // also NaN
        return 255;
    // Transparency 0.25 gives 0.75 * 255 = 191.25, so alpha 191; anything above 1 gives 0.
    return static_cast<std::uint8_t>(std::lround((1.0 - std::min(transparency, 1.0)) * 255.0));
}

std::uint8_t Color::GetLuminance() const
{
    const double luminance = 0.299 * m_red + 0.587 * m_green + 0.114 * m_blue;
    return static_cast<std::uint8_t>(std::clamp(std::lround(luminance), 0L, 255L));
}
}
