#pragma once

#include <boost/rational.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::CaptuRE
{
using FrameRate = boost::rational<long long>;

// One camera mode as the library captures it: the camera's pixel format (a V4L2 fourcc; 0 for the
// test camera, which draws its frames), the frame size and the rates offered, lowest first.
struct VideoMode
{
    std::uint32_t fourcc = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<FrameRate> rates;
};

// "<width> x <height>".
std::string ModeDescription(std::uint32_t width, std::uint32_t height);
}
