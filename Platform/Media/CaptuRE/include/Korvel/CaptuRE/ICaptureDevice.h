#pragma once

#include "Korvel/RefCount.h"

#include <boost/intrusive_ptr.hpp>

#include <string>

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
};

using CaptureDevicePtr = boost::intrusive_ptr<ICaptureDevice>;
}
