#pragma once

#include <chrono>

namespace Korvel::Rv
{
// What the running recording tells about itself; the duration limiter needs its length only.
class ICaptureInfo
{
public:
    virtual ~ICaptureInfo();

    // The recorded time so far, pauses excluded.
    virtual std::chrono::microseconds GetCaptureDuration() const = 0;
};
}
