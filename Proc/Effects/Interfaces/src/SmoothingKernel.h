#pragma once

#include <vector>

namespace Korvel::Proc::Details
{
// The normalised Gaussian the contour smoothing convolves with: radius + 10 taps, sigma
// (radius - 1) * 0.1 + 1, centred between the middle taps when the count is even.
std::vector<double> SmoothingKernel(int radius);
}
