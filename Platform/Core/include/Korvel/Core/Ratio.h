#pragma once

#include <boost/rational.hpp>

#include <string>

namespace Korvel::Core
{
// The fraction nearest to `value` whose denominator is at most `maxDenominator` (at least 1),
// found by continued fractions. Not-a-number gives 0/1; values beyond the range of long long
// are clamped to it.
boost::rational<long long> RatioFromDoubleApprox(double value, long long maxDenominator);

// "numerator/denominator", for example "300/1" or "-7/2".
std::string StringFromRatio(const boost::rational<long long>& ratio);
}
