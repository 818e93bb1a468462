#pragma once

#include "Korvel/CaptuRE/ICaptureSettings.h"

#include <QSize>

#include <boost/intrusive_ptr.hpp>
#include <boost/rational.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Korvel::Rv::CameraDetail
{
using FrameRate = boost::rational<long long>;
using Modes = std::vector<boost::intrusive_ptr<Korvel::CaptuRE::IVideoCaptureSettings>>;

// The index of the first mode described "<width> x <height>" of the requested size, else 0.
// The list must not be empty.
std::size_t ChooseMode(const Modes& modes, const QSize& requested);

// Frames per second of a rate; 0 when its denominator is below 1.
double RateValue(const FrameRate& rate);

// The first rate whose value equals `fps` exactly, else the last; none from an empty list.
std::optional<FrameRate> ChooseRate(const std::vector<FrameRate>& rates, double fps);

// Width and height of a "<width> x <height>" description; none when it is not of that form
// or a part is not a positive decimal number.
std::optional<QSize> ParseModeSize(const std::string& description);
}
