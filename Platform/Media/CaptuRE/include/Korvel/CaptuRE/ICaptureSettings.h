#pragma once

#include "Korvel/RefCount.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/rational.hpp>

#include <string>
#include <vector>

namespace Korvel::CaptuRE
{
// One way a device can capture (a camera mode).
class ICaptureSettings : public virtual Korvel::IRefCountable
{
public:
    // Kind flags of the settings (kDeviceKindVideo for camera modes).
    virtual int GetKind() const = 0;
    // Name of the mode for people and for matching; camera modes read "<width> x <height>".
    virtual std::string GetDescription() const = 0;
};

// A camera mode: a frame size with the frame rates the camera offers for it.
class IVideoCaptureSettings : public virtual ICaptureSettings
{
public:
    using FrameRate = boost::rational<long long>;

    virtual unsigned GetWidth() const = 0;
    virtual unsigned GetHeight() const = 0;
    // Frames per second, lowest first; empty when the camera does not tell.
    virtual std::vector<FrameRate> GetFrameRates() const = 0;
    // Chooses the rate a session captures at; it must be one of GetFrameRates() (compared by
    // value), otherwise std::invalid_argument is thrown.
    virtual void SetFrameRate(long long numerator, long long denominator) = 0;
    // The chosen rate; the highest rate until one is chosen, 0/1 when there is none.
    virtual FrameRate GetFrameRate() const = 0;
};

using CaptureSettingsPtr = boost::intrusive_ptr<ICaptureSettings>;
using VideoCaptureSettingsPtr = boost::intrusive_ptr<IVideoCaptureSettings>;
}
