/*
 * Turns a shape mask's relative centre, size and rotation into a function that maps frame points
 * to shape coordinates, and answers whether the mask is one flat value over the frame.
 * GetNormalizer and IsForegroundOnly share Normalise, the first in frame units and the second on
 * the unit square. Circle and square take both half sizes from the width.
 */
#include <Korvel/Proc/SettingsEffectShapeMask.h>

#include "NearlyEqual.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Korvel::Proc
{
namespace
{
using Pair = std::pair<double, double>;

// Rotates (dx, dy) by the angle and divides by the half sizes.
Pair Normalise(double dx, double dy, double cosA, double sinA, double halfWidth, double halfHeight)
{
    return {(dx * cosA + dy * sinA) / halfWidth, (dy * cosA - dx * sinA) / halfHeight};
}
}

bool pair_abs_check(const Pair& values)
{
    return std::fabs(values.first) <= 0.5 && std::fabs(values.second) <= 0.5;
}

bool SettingsEffectShapeMask::operator==(const SettingsEffectShapeMask& other) const
{
    // Angles compare as stored numbers, so 0 and 360 degrees are unequal although they turn the
    // shape alike.
    return m_shape == other.m_shape && m_thresholdMode == other.m_thresholdMode && m_foreground == other.m_foreground
           && m_background == other.m_background && NearlyEqual(m_x, other.m_x) && NearlyEqual(m_y, other.m_y)
           && NearlyEqual(m_width, other.m_width) && NearlyEqual(m_height, other.m_height)
           && NearlyEqual(m_threshold, other.m_threshold) && NearlyEqual(m_rotationAngle, other.m_rotationAngle)
           && NearlyEqual(m_foregroundTilt, other.m_foregroundTilt)
           && NearlyEqual(m_backgroundTilt, other.m_backgroundTilt);
}

std::function<Pair(const Pair&)> SettingsEffectShapeMask::GetNormalizer(const Pair& frameSize) const
{
    const double centreX = m_x * frameSize.first;
    const double centreY = m_y * frameSize.second;
    double halfWidth = frameSize.first * m_width * 0.5;
    double halfHeight = frameSize.second * m_height * 0.5;
    // The shorter side sets the scale, so the shape stays regular in a wide frame: 200 by 100 with
    // width 0.5 gives 100 * 0.5 * 0.5 = 25 for both halves.
    if (IsWidthOnly())
        halfWidth = halfHeight = std::min(frameSize.first, frameSize.second) * m_width * 0.5;
    const double angle = m_rotationAngle * M_PI / 180.0;
    const double cosA = std::cos(angle);
    const double sinA = std::sin(angle);
    // Captures numbers by value and not the settings object, so the function may outlive it and
    // does not follow later changes. The half sizes are divisors and must not be zero.
    return [=](const Pair& point) {
        return Normalise(point.first - centreX, point.second - centreY, cosA, sinA, halfWidth, halfHeight);
    };
}

bool SettingsEffectShapeMask::IsForegroundOnly() const
{
    // With equal values the mask is uniform whatever its shape, so this method and
    // IsBackgroundOnly both return true.
    if (m_foreground == m_background)
        return true;
    const double halfWidth = m_width * 0.5;
    const double halfHeight = IsWidthOnly() ? m_width * 0.5 : m_height * 0.5;
    const double angle = m_rotationAngle * M_PI / 180.0;
    const double cosA = std::cos(angle);
    const double sinA = std::sin(angle);
    // The corners stand for the whole unit square: the shape tests accept convex regions, so when
    // the four corners are inside, the points between them are too.
    const std::array<Pair, 4> corners = {Pair{0, 0}, Pair{1, 0}, Pair{0, 1}, Pair{1, 1}};
    const auto all = [&](const auto& inside) {
        return std::all_of(corners.begin(), corners.end(), [&](const Pair& corner) {
            return inside(Normalise(corner.first - m_x, corner.second - m_y, cosA, sinA, halfWidth, halfHeight));
        });
    };
    switch (m_shape)
    {
    case SHAPE_CIRCLE:
    case SHAPE_ELLIPSE:
        return all([](const Pair& uv) { return std::sqrt(uv.first * uv.first + uv.second * uv.second) <= 1.0; });
    case SHAPE_SQUARE:
    case SHAPE_RECTANGLE:
        return all(pair_abs_check);
    }
    return false;
}

bool SettingsEffectShapeMask::IsBackgroundOnly() const
{
    return m_foreground == m_background || m_width <= 1e-5 || m_height <= 1e-5;
}

bool SettingsEffectShapeMask::IsWidthOnly() const
{
    return m_shape == SHAPE_CIRCLE || m_shape == SHAPE_SQUARE;
}

} // namespace Korvel::Proc
