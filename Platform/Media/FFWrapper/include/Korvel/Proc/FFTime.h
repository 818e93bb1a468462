#pragma once

#include <Korvel/Proc/FFmpeg.h>

#include <boost/rational.hpp>

#include <cstdint>

namespace Korvel::Proc
{
// Microseconds (AV_TIME_BASE_Q) to counts of a stream time base, rounding to nearest
// (AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX): AV_NOPTS_VALUE stays AV_NOPTS_VALUE.
std::int64_t global_to_stream(std::int64_t microseconds, AVRational timeBase);
// Counts of a stream time base to microseconds, same rounding; AV_NOPTS_VALUE stays.
std::int64_t stream_to_global(std::int64_t timestamp, AVRational timeBase);

// Rationals between the property tree and FFmpeg. Values outside int range throw
// std::out_of_range; a zero denominator gives 0/1.
AVRational ToAVRational(const boost::rational<long long>& value);
boost::rational<long long> FromAVRational(AVRational value);
}
