/*
 * Converts timestamps and rationals between the framework's units and FFmpeg's. For example,
 * 1000000 microseconds become 90000 counts in a 1/90000 time base, and back.
 */
#include <Korvel/Proc/FFTime.h>

#include <limits>
#include <stdexcept>

namespace Korvel::Proc
{
namespace
{
// Without AV_ROUND_PASS_MINMAX, AV_NOPTS_VALUE (INT64_MIN) would be rescaled like an ordinary
// timestamp.
constexpr auto ROUNDING = static_cast<AVRounding>(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX);

int ToInt(long long value)
{
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw std::out_of_range("Rational part " + std::to_string(value) + " does not fit FFmpeg's AVRational");
    return static_cast<int>(value);
}
}

std::int64_t global_to_stream(std::int64_t microseconds, AVRational timeBase)
{
    return av_rescale_q_rnd(microseconds, AV_TIME_BASE_Q, timeBase, ROUNDING);
}

std::int64_t stream_to_global(std::int64_t timestamp, AVRational timeBase)
{
    return av_rescale_q_rnd(timestamp, timeBase, AV_TIME_BASE_Q, ROUNDING);
}

AVRational ToAVRational(const boost::rational<long long>& value)
{
    return AVRational{ToInt(value.numerator()), ToInt(value.denominator())};
}

boost::rational<long long> FromAVRational(AVRational value)
{
    // boost::rational throws on a zero denominator, and FFmpeg uses 0/0 for unknown values.
    if (value.den == 0)
        return boost::rational<long long>(0, 1);
    return boost::rational<long long>(value.num, value.den);
}
}
