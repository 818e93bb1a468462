#pragma once

#include <cstddef>

namespace Korvel::Proc::LUT
{
// Three channels of a colour (red, green, blue) as 32-bit floats.
//
// The member arithmetic operators change the point they are called on and return it (they work
// like compound assignment); the free operators build a new point.
class LUTPoint
{
public:
    LUTPoint() = default;
    LUTPoint(float channel0, float channel1, float channel2) : m_channels{channel0, channel1, channel2} {}

    // Channel 0, 1 or 2; any other index throws ProcException "Invalud LUT point index".
    float operator[](std::size_t index) const;

    LUTPoint& operator+(const LUTPoint& other);
    LUTPoint& operator-(const LUTPoint& other);
    LUTPoint& operator*(float factor);

    // All three channels equal as floats (a NaN channel never compares equal).
    bool operator==(const LUTPoint& other) const;
    bool operator!=(const LUTPoint& other) const { return !(*this == other); }

private:
    float m_channels[3] = {0.0f, 0.0f, 0.0f};
};

LUTPoint operator+(const LUTPoint& left, const LUTPoint& right);
LUTPoint operator*(const LUTPoint& point, float factor);
}
