#pragma once

#include "Korvel/CaptuRE/TimeShift.h"
#include "Korvel/Proc/IStreamVideo.h"
#include "Korvel/RefCount.h"

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::CaptuRE
{
// Something that reports to observers and has a name for the logs.
class IObservable : public virtual Korvel::IRefCountable
{
public:
    virtual std::string GetName() const = 0;
};

// A client's stream of a session's frames. Read blocks until the next frame; it keeps at most
// the two newest frames (a slow reader loses the oldest). Read returns null once the stream is
// terminated, and after the last frame once the session has ended (stopped or device lost).
class IVideoStream : public virtual Korvel::Proc::IStreamVideo
{
public:
    // Frames read afterwards carry shift->GetTime(session stamp, client name); null = unchanged.
    virtual void SetTimeShift(boost::intrusive_ptr<TimeShift> shift) = 0;
};

class IVideoStreamProvider : public virtual Korvel::IRefCountable
{
public:
    // The stream of the client (one per client name: asking again gives the same stream unless it
    // was terminated, then a new one). `index` selects the video unit; only 0 exists.
    // std::out_of_range for another index.
    virtual boost::intrusive_ptr<IVideoStream> GetStream(const std::string& client, int index) = 0;
};

// Cameras here have no sound; sessions hand out a null audio provider.
class IAudioStreamProvider : public virtual Korvel::IRefCountable
{
};

// Error types of handleError.
enum CaptureErrorType : int
{
    kCaptureErrorFatal = 0, // the session cannot start or has ended (device lost)
    kCaptureErrorFrame = 1, // one frame could not be read or converted; capturing goes on
};

// Told what a session does. Calls come from the session's capture thread, or on the registering
// thread when an observer registers after the session started or failed (the call is replayed).
class ICaptureSessionObserver
{
public:
    virtual ~ICaptureSessionObserver() = default;
    virtual void captureStarted(IObservable& observable, const boost::intrusive_ptr<IAudioStreamProvider>& audio,
                                const boost::intrusive_ptr<IVideoStreamProvider>& video)
        = 0;
    virtual void handleError(IObservable& observable, int type) = 0;
    virtual void captureStopped(IObservable& observable) = 0;
};

// A running capture of one camera mode, from its creation until Stop (or its destruction). A
// session whose camera is lost reports handleError(kCaptureErrorFatal), ends its streams and
// reports captureStopped.
class ICaptureSession : public virtual IObservable
{
public:
    virtual void RegisterObserver(ICaptureSessionObserver* observer) = 0;
    // No call reaches the observer after this returns (unless made from inside a callback).
    virtual void UnregisterObserver(ICaptureSessionObserver* observer) = 0;
    // Ends capturing, waits for the capture thread and ends every stream; idempotent.
    virtual void Stop() = 0;
};

using CaptureSessionPtr = boost::intrusive_ptr<ICaptureSession>;
}
