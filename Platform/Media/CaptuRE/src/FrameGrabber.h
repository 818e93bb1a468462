#pragma once

#include "VideoMode.h"

#include "Korvel/PixFmt.h"
#include "Korvel/Proc/DataVideoFF.h"

#include <boost/intrusive_ptr.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace Korvel::CaptuRE
{
// A picture that could not be read or converted; capturing goes on.
class FrameError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What a grab gave.
struct GrabResult
{
    enum Status
    {
        Frame,   // a frame, stamped when the camera handed it over
        NoFrame, // nothing within the wait
        Lost,    // the camera is gone; no more frames will come
    };
    Status status = NoFrame;
    boost::intrusive_ptr<Korvel::Proc::DataVideoFF> frame;
};

// The camera side of a session; used by the session's capture thread only.
class IFrameGrabber
{
public:
    // Microseconds on the session's time base, read when a picture is handed over.
    using Stamp = std::function<std::int64_t()>;

    virtual ~IFrameGrabber() = default;
    // Opens the camera and starts streaming; std::runtime_error tells why it cannot.
    virtual void Start() = 0;
    // Waits at most `wait` for the next picture. A broken picture throws FrameError.
    virtual GrabResult Grab(std::chrono::milliseconds wait) = 0;
    // Stops streaming and closes the camera; never throws.
    virtual void Stop() = 0;
};

// The grabber of a V4L2 node in the mode at the rate, producing frames of the pixel format.
std::unique_ptr<IFrameGrabber> CreateV4l2Grabber(const std::string& node, const VideoMode& mode, FrameRate rate,
                                                 Korvel::PixFmt format, IFrameGrabber::Stamp stamp);
// The test camera's grabber.
std::unique_ptr<IFrameGrabber> CreateTestPatternGrabber(const VideoMode& mode, FrameRate rate, Korvel::PixFmt format,
                                                        IFrameGrabber::Stamp stamp);
}
