/*
 * Fits a frame size to the allowed limits and, on request, to an aspect ratio given as width
 * divided by height. CorrectResolutionToEvenSides first runs CheckSidesWithLimits and then rounds
 * both sides down to even numbers. A ratio of 0, which SetAspectRatio can set, turns the ratio
 * handling off.
 */
#include <MMWidgets/SideSizeCalculator.h>

#include <algorithm>

namespace Korvel::Rv::Util
{
namespace
{
enum class Range
{
    TooSmall,
    Inside,
    TooLarge,
};

// Changes the side in place and reports which limit it broke.
Range Clamp(std::uint32_t& side, std::uint32_t minimum, std::uint32_t maximum)
{
    if (side < minimum)
    {
        side = minimum;
        return Range::TooSmall;
    }
    if (side > maximum)
    {
        side = maximum;
        return Range::TooLarge;
    }
    return Range::Inside;
}

// Converting a negative double to an unsigned type is undefined in C++, so such values become 0.
std::uint32_t Truncated(double value)
{
    return value <= 0.0 ? 0 : static_cast<std::uint32_t>(value);
}
}

void SideSizeCalculator::SetAspectRatio(double ratio)
{
    m_ratio = ratio;
}

Proc::Size SideSizeCalculator::CalculateSidesWithAspectRatio(Proc::Size size, int primary) const
{
    if (m_ratio == 0.0)
        return size;
    if (primary == PRIMARY_SIDE_HEIGHT)
        size.width = Truncated(m_ratio * size.height);
    else if (primary == PRIMARY_SIDE_WIDTH)
        size.height = Truncated(size.width / m_ratio);
    return size;
}

Proc::Size SideSizeCalculator::CorrectResolutionToEvenSides(Proc::Size size, bool keepAspectRatio) const
{
    size = CheckSidesWithLimits(size, keepAspectRatio);
    // Clearing the lowest bit turns 1081 into 1080.
    size.width &= ~1u;
    size.height &= ~1u;
    return size;
}

Proc::Size SideSizeCalculator::CheckSidesWithLimits(Proc::Size size, bool keepAspectRatio) const
{
    const Range width = Clamp(size.width, MIN_SIDE, MAX_WIDTH);
    const Range height = Clamp(size.height, MIN_SIDE, MAX_HEIGHT);
    // If one side is too large and the other too small, both stay at their limits and the ratio is
    // given up.
    if ((width == Range::Inside && height == Range::Inside) || !keepAspectRatio || m_ratio == 0.0
        || (width == Range::TooLarge && height == Range::TooSmall)
        || (width == Range::TooSmall && height == Range::TooLarge))
        return size;

    // A side inside its limits is recalculated from the one that was clamped.
    const auto widthFromHeight = [&] { size.width = Truncated(m_ratio * size.height); };
    const auto heightFromWidth = [&] { size.height = Truncated(size.width / m_ratio); };
    // With ratio 2.0, two sides that are too small become 2 * MIN_SIDE by MIN_SIDE; starting from
    // the width would put the height below the minimum.
    if (width == Range::TooSmall && height == Range::TooSmall)
        m_ratio > 1.0 ? widthFromHeight() : heightFromWidth();
    else if (width == Range::TooLarge && height == Range::TooLarge)
        m_ratio > 1.0 ? heightFromWidth() : widthFromHeight();
    else if (width == Range::Inside)
        widthFromHeight();
    else
        heightFromWidth();
    return size;
}
}
