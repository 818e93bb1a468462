/*
 * Approximates a double by a fraction with a bounded denominator, using continued fractions, and
 * formats fractions as text.
 */
#include <Korvel/Core/Ratio.h>

#include <cmath>
#include <limits>

namespace Korvel::Core
{
// NaN gives 0, and a bound below 1 counts as 1. For 3.14159 with a bound of 10 the convergents are
// 3/1 and 22/7; the next would exceed the bound, so 22/7 is returned.
boost::rational<long long> RatioFromDoubleApprox(double value, long long maxDenominator)
{
    using Ratio = boost::rational<long long>;
    if (std::isnan(value))
        return Ratio(0);
    if (maxDenominator < 1)
        maxDenominator = 1;
    constexpr double limit = 9.2e18; // just inside the range of long long
    if (value >= limit)
        return Ratio(std::numeric_limits<long long>::max());
    // The negated maximum is used because the minimum of long long has no positive counterpart.
    if (value <= -limit)
        return Ratio(-std::numeric_limits<long long>::max());

    const bool negative = value < 0;
    double rest = std::fabs(value);
    // Convergents h/k of the continued fraction, kept while k stays within the bound.
    long long h0 = 0, h1 = 1, k0 = 1, k1 = 0;
    for (int step = 0; step < 64; ++step)
    {
        const double whole = std::floor(rest);
        if (whole > limit)
            break;
        const auto a = static_cast<long long>(whole);
        // Tests a * k1 + k0 > maxDenominator by division, so the product cannot overflow. k1 is 0
        // only in the first step.
        if (k1 != 0 && a > (maxDenominator - k0) / k1)
        {
            // The best semiconvergent within the bound may still beat the last convergent.
            const long long t = (maxDenominator - k0) / k1;
            if (t > 0 && 2 * t >= a)
            {
                const long long h = t * h1 + h0;
                const long long k = t * k1 + k0;
                const double target = std::fabs(value);
                if (std::fabs(double(h) / double(k) - target) < std::fabs(double(h1) / double(k1) - target))
                {
                    h1 = h;
                    k1 = k;
                }
            }
            break;
        }
        const long long h2 = a * h1 + h0;
        const long long k2 = a * k1 + k0;
        h0 = h1;
        h1 = h2;
        k0 = k1;
        k1 = k2;
        const double fraction = rest - whole;
        // The value is matched closely enough; going on would only invert rounding noise.
        if (fraction < 1e-12)
            break;
        rest = 1.0 / fraction;
    }
    return Ratio(negative ? -h1 : h1, k1);
}

std::string StringFromRatio(const boost::rational<long long>& ratio)
{
    return std::to_string(ratio.numerator()) + "/" + std::to_string(ratio.denominator());
}
}
