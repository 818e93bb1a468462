#pragma once

#include "Capture/CaptureTypes.h"
#include "Capture/Exception.h"
#include "Capture/ICaptureSourceFactory.h"
#include "Korvel/Rv/Project/IProject.h"
#include "Capture/Provider.h"

#include "Korvel/Core/EventPublisher.h"
#include "Korvel/Rv/CaptureSettings/CaptureSettings.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace Korvel::Rv
{
// Told before and after every change of a recording, on the thread that made the change (the
// controller's caller), with the controller's lock held: an observer must not call back into
// the same controller synchronously (post the work to the GUI thread instead).
// OnCaptureError arrives on the stream processor's thread on which the error arose, without the
// lock; it must not call the controller synchronously either, because the controller may be
// holding its lock while it waits for that thread to finish (stopping the recording). Post the
// reaction to the GUI thread.
class ICaptureControllerObserver
{
public:
    virtual ~ICaptureControllerObserver() = default;
    virtual void BeforeCaptureStarted(const std::shared_ptr<IProject>& project, const CaptureSettings& settings,
                                      const std::vector<Provider>& inputs) = 0;
    virtual void BeforeCapturePaused(CapturePauseReason reason) = 0;
    virtual void BeforeCaptureResumed() = 0;
    virtual void BeforeCaptureStopped(const std::shared_ptr<IProject>& project, const std::vector<Provider>& inputs,
                                      CaptureStopReason reason) = 0;
    virtual void AfterCaptureStarted(const std::shared_ptr<IProject>& project, const CaptureSettings& settings,
                                     const std::vector<Provider>& inputs) = 0;
    virtual void AfterCapturePaused(CapturePauseReason reason) = 0;
    virtual void AfterCaptureResumed() = 0;
    virtual void AfterCaptureStopped(const std::shared_ptr<IProject>& project) = 0;
    virtual void OnCaptureError(const std::exception_ptr& error) = 0;
};

// Gives display names to capture inputs.
class ICaptureSourceInfoProvider
{
public:
    virtual ~ICaptureSourceInfoProvider() = default;
    virtual std::string GetCaptureSourceName(const Provider& provider) const = 0;
};

class ICaptureInfo : public virtual Korvel::Core::EventPublisher<ICaptureControllerObserver>,
                     public virtual ICaptureSourceInfoProvider
{
public:
    // Kind: 0 general, 1 audio, 2 video.
    enum Kind : std::int32_t
    {
        KindGeneral = 0,
        KindAudio = 1,
        KindVideo = 2,
    };
    // Reason of a write error.
    enum WriteReason : std::int32_t
    {
        WriteReasonUnspecified = 0,
        WriteReasonDestination = 1,
        WriteReasonNoDiskSpace = 2,
        // The writer stalled or failed, or the recording left no file.
        WriteReasonWriteFailed = 3,
    };

    class Exception : public virtual Korvel::Rv::Exception
    {
    public:
        explicit Exception(std::int32_t errorKind, const std::string& description = {})
            : kind(errorKind)
        {
            if (!description.empty())
                *this << Korvel::TagDescription(description);
        }
        std::int32_t kind;
    };
    class ReadException : public Exception
    {
    public:
        using Exception::Exception;
    };
    class WriteException : public Exception
    {
    public:
        WriteException(std::int32_t errorKind, std::int32_t writeReason, const std::string& description = {})
            : Exception(errorKind, description)
            , reason(writeReason)
        {
        }
        std::int32_t reason;
    };

    ~ICaptureInfo() override = default;

    virtual bool IsCapturing() const = 0;
    virtual bool IsPaused() const = 0;
    // Recorded time without pauses.
    virtual std::chrono::microseconds GetCaptureDuration() const = 0;
    // Volume of the system-sound or microphone source of the running recording; 0.0 otherwise.
    virtual double GetAudioLevel(const Provider& provider) const = 0;
};

class ICaptureController : public virtual ICaptureInfo
{
public:
    ~ICaptureController() override = default;

    virtual void StartCapture() = 0;
    virtual void PauseCapture(CapturePauseReason reason) = 0;
    virtual void ResumeCapture() = 0;
    virtual void StopCapture(CaptureStopReason reason) = 0;
    virtual void ChangeAudioLevel(const Provider& provider, double level) = 0;
};

class ICaptureControllerEx : public virtual ICaptureController
{
public:
    class Exception : public ICaptureInfo::Exception
    {
    public:
        using ICaptureInfo::Exception::Exception;
    };
    class InitException : public Exception
    {
    public:
        using Exception::Exception;
    };
    class InvalidAreaSizeException : public InitException
    {
    public:
        using InitException::InitException;
    };
    class CanNotCreateOutputFileException : public InitException
    {
    public:
        using InitException::InitException;
    };
    class CameraCaptureInitException : public InitException
    {
    public:
        using InitException::InitException;
    };
    class AudioCaptureInitException : public InitException
    {
    public:
        using InitException::InitException;
    };
    class VideoCaptureInitException : public InitException
    {
    public:
        VideoCaptureInitException(std::int32_t errorKind, std::int32_t initReason, const std::string& description = {})
            : InitException(errorKind, description)
            , reason(initReason)
        {
        }
        std::int32_t reason;
    };

    ~ICaptureControllerEx() override = default;

    virtual void Initialize(const std::shared_ptr<IProject>& project, const CaptureSettings& settings,
                            const std::vector<Provider>& inputs, CaptureMode mode) = 0;
    virtual void Cleanup() = 0;
    virtual void SetCaptureSourceInfoProvider(const std::shared_ptr<ICaptureSourceInfoProvider>& provider) = 0;
    virtual CaptureSourceRegistry& GetCaptureSourceRegistry() = 0;
};
}
