#pragma once

#include <cmath>

namespace Korvel::Proc
{
// Doubles of the effect settings are equal within 1e-5, bounds included.
inline bool NearlyEqual(double a, double b)
{
    return std::fabs(a - b) <= 1e-5;
}
}
