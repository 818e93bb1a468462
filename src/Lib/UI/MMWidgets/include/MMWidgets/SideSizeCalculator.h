#pragma once

#include <Korvel/Proc/Size.h>

namespace Korvel::Rv::Util
{
// The side of a frame that stays as it is while the other follows the aspect ratio.
enum PrimarySide
{
    PRIMARY_SIDE_WIDTH = 0,
    PRIMARY_SIDE_HEIGHT = 1,
};

// Keeps an aspect ratio (width / height) and fits frame sizes to what an export accepts: widths
// 32 to 4096, heights 32 to 2160.
class SideSizeCalculator
{
public:
    static constexpr unsigned MIN_SIDE = 32;
    static constexpr unsigned MAX_WIDTH = 4096;
    static constexpr unsigned MAX_HEIGHT = 2160;

    void SetAspectRatio(double ratio);
    double GetAspectRatio() const { return m_ratio; }

    // The other side from the primary one; unchanged with the ratio 0 or another primary value.
    Proc::Size CalculateSidesWithAspectRatio(Proc::Size size, int primary) const;
    // CheckSidesWithLimits, then both sides rounded down to even numbers.
    Proc::Size CorrectResolutionToEvenSides(Proc::Size size, bool keepAspectRatio) const;
    // Clamps both sides; when one was out of range and keepAspectRatio is set, derives the other
    // side from it again (that derived side is not clamped a second time).
    Proc::Size CheckSidesWithLimits(Proc::Size size, bool keepAspectRatio) const;

private:
    double m_ratio = 1.0;
};
}
