#include <Korvel/Proc/Color.h>

#include <algorithm>
#include <cmath>

namespace Korvel::Proc
{
std::uint8_t Color::OpacityToAlpha(double opacity)
{
    if (!(opacity > 0.0)) // also NaN
        return 0;
    return static_cast<std::uint8_t>(std::lround(std::min(opacity, 1.0) * 255.0));
}

std::uint8_t Color::GetLuminance() const
{
    const double luminance = 0.299 * m_red + 0.587 * m_green + 0.114 * m_blue;
    return static_cast<std::uint8_t>(std::clamp(std::lround(luminance), 0L, 255L));
}
}
