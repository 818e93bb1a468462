#pragma once

#include "Korvel/CaptuRE/ICaptureSettings.h"
#include "Korvel/RefCount.h"

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

namespace Korvel::CaptuRE
{
// Kind flags of a capture device.
constexpr int kDeviceKindVideo = 4;

class ICaptureDevice : public virtual Korvel::IRefCountable
{
public:
    // Kind flags; kDeviceKindVideo marks a video capture device.
    virtual int GetKind() const = 0;
    // Stable unique identifier (UTF-8).
    virtual std::string GetId() const = 0;
    // Name for people (UTF-8).
    virtual std::string GetName() const = 0;
    // The device's modes of the given kind, asked from the device on every call; each call
    // returns new objects, so choosing a rate on one never changes another caller's. Empty when
    // the device offers none (or is gone).
    virtual std::vector<boost::intrusive_ptr<ICaptureSettings>> GetCaptureSettings(int kind) const { return {}; }
};

using CaptureDevicePtr = boost::intrusive_ptr<ICaptureDevice>;
}
