/*
 * Implements the three-channel float point that the lookup table stores, compares and
 * interpolates. The member operators write into the point itself, while the free operators copy
 * their left operand and run the member operator on that copy. Constness decides which one an
 * expression reaches: a non-const left operand picks the member and is modified, a const one picks
 * the free function.
 */
#include <LUT/LUTPoint.h>

#include <Korvel/Exception.h>
#include <Korvel/Proc/ProcException.h>

#include <boost/throw_exception.hpp>

namespace Korvel::Proc::LUT
{
float LUTPoint::operator[](std::size_t index) const
{
    if (index > 2)
        boost::throw_exception(Korvel::AddStack(ProcException("Invalud LUT point index")), BOOST_CURRENT_LOCATION);
    return m_channels[index];
}

LUTPoint& LUTPoint::operator+(const LUTPoint& other)
{
    for (std::size_t c = 0; c < 3; ++c)
        m_channels[c] += other.m_channels[c];
    return *this;
}

LUTPoint& LUTPoint::operator-(const LUTPoint& other)
{
    for (std::size_t c = 0; c < 3; ++c)
        m_channels[c] -= other.m_channels[c];
    return *this;
}

LUTPoint& LUTPoint::operator*(float factor)
{
    for (float& channel : m_channels)
        channel *= factor;
    return *this;
}

bool LUTPoint::operator==(const LUTPoint& other) const
{
    return m_channels[0] == other.m_channels[0] && m_channels[1] == other.m_channels[1]
           && m_channels[2] == other.m_channels[2];
}

LUTPoint operator+(const LUTPoint& left, const LUTPoint& right)
{
    // The copy must stay non-const: `sum + right` then resolves to the member operator. With a
    // const `sum` the call would pick this function again and recurse.
    LUTPoint sum = left;
    return sum + right;
}

LUTPoint operator*(const LUTPoint& point, float factor)
{
    LUTPoint product = point;
    return product * factor;
}
}
