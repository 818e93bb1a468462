#pragma once

#include <QString>

#include <chrono>

namespace Korvel::Rv::Module::Capturing
{
// "hh:mm:ss" of a recorded time, each part at least two digits; the hours are not limited.
QString CaptureTimeText(std::chrono::microseconds duration);

// The time left of a limited recording: the limit less the recorded time, never below zero. The
// limiter looks once a second, the display twice, so the display can pass the limit before the
// recording ends.
QString TimeLeftText(std::chrono::microseconds limit, std::chrono::microseconds recorded);
}
