#pragma once

#include <cstdint>
#include <ratio>

namespace Korvel::Rv
{
// An amount of data in the manner of std::chrono::duration: a count of units of `Period` bytes.
// Over the period 1/8 it counts bits (bitrates are bits per second), over 1/1 bytes.
template <class Rep, class Period = std::ratio<1>>
class BasicSize
{
public:
    using rep = Rep;
    using period = Period;

    constexpr BasicSize() = default;
    constexpr explicit BasicSize(Rep count) : m_count(count) {}
    // Converts from another unit; a conversion to a coarser unit truncates toward zero.
    template <class Rep2, class Period2>
    constexpr BasicSize(const BasicSize<Rep2, Period2>& other)
        : m_count(static_cast<Rep>(static_cast<Rep>(other.count()) * Factor<Period2>::num / Factor<Period2>::den))
    {
    }

    constexpr Rep count() const { return m_count; }

    friend constexpr bool operator==(BasicSize a, BasicSize b) { return a.m_count == b.m_count; }
    friend constexpr bool operator!=(BasicSize a, BasicSize b) { return a.m_count != b.m_count; }
    friend constexpr bool operator<(BasicSize a, BasicSize b) { return a.m_count < b.m_count; }
    friend constexpr bool operator>(BasicSize a, BasicSize b) { return a.m_count > b.m_count; }
    friend constexpr bool operator<=(BasicSize a, BasicSize b) { return a.m_count <= b.m_count; }
    friend constexpr bool operator>=(BasicSize a, BasicSize b) { return a.m_count >= b.m_count; }
    friend constexpr BasicSize operator+(BasicSize a, BasicSize b) { return BasicSize(a.m_count + b.m_count); }
    friend constexpr BasicSize operator-(BasicSize a, BasicSize b) { return BasicSize(a.m_count - b.m_count); }

private:
    template <class Period2>
    using Factor = std::ratio_divide<Period2, Period>;

    Rep m_count = 0;
};

using Bits = BasicSize<long long, std::ratio<1, 8>>;
using Bytes = BasicSize<long long, std::ratio<1>>;
}
