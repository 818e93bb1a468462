#pragma once

#include "Capture/CaptureSourceBase.h"
#include "Capture/ICaptureClock.h"

#include "Korvel/CaptuRE/CaptureFactory.h"
#include "Korvel/CaptuRE/ICaptureSession.h"
#include "Korvel/PropagateConstPtr.h"

#include <chrono>
#include <memory>

namespace Korvel::Rv
{
// The leaf of the web-camera chain. SetSettings opens the provider's camera in the mode and at
// the rate closest to the web-camera settings and starts its capture session at once; Read
// hands out the session's frames (B, G, R, A), 100 ms earlier than the session stamped them.
// Frames read while the source is not capturing (before and after a recording) are handed out
// for the chain's preview, stamped -1 s: the chain's cutter keeps them out of the file. When the
// camera is lost the stream ends: Read returns null.
//
// Mode: the first whose description is "<width> x <height>" of the requested size, else the
// first. Rate: the first of the mode equal to the requested fps, else the last (the highest);
// a mode without rates keeps the camera's own and is described with the requested fps.
class VideoCameraCaptureSource : public CaptureSourceBase<IVideoCaptureSource>,
                                 public Korvel::CaptuRE::ICaptureSessionObserver
{
public:
    // The camera cannot be opened or set up (declared with the capture-source interfaces).
    using VideoCameraCaptureSourceException = Korvel::Rv::VideoCameraCaptureSourceException;

    // How long SetSettings waits for the camera to start by default.
    static constexpr std::chrono::milliseconds kDefaultStartTimeout{10000};

    // A null clock throws std::logic_error "NotNull can not initialized by null". Without a
    // factory the source makes its own (CaptureFactory::Create()).
    explicit VideoCameraCaptureSource(const std::shared_ptr<ICaptureClock>& clock,
                                      boost::intrusive_ptr<Korvel::CaptuRE::ICaptureFactory> factory = nullptr,
                                      std::chrono::milliseconds startTimeout = kDefaultStartTimeout);
    ~VideoCameraCaptureSource() override;

    // Opens the camera and waits (processing the calling thread's Qt events) until it delivers,
    // at most the start timeout. Throws VideoCameraCaptureSourceException when the device is
    // unknown, offers no mode, fails to start or does not start in time; the library's
    // std::logic_error "Incompatible device and settings" passes through.
    void SetSettings(const CaptureSettings& settings, const Provider& provider) override;
    void StartCapture() override;
    // Ends the stream and the capture session.
    void StopCapture() override;
    bool IsCapturing() const override;
    Provider GetProvider() const override;
    // (0, 0) to the requested size; the chosen mode may differ.
    QRect GetCapturingRect() const override;
    double GetScaleFactor() const override;

    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override;
    std::int64_t GetDuration() const override;
    // The chosen mode's size, the chosen rate truncated to whole frames, pixel format BGRA.
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> GetFormatCodec() const override;
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> GetFormatCodecBase() const override;

    void captureStarted(Korvel::CaptuRE::IObservable& observable,
                        const boost::intrusive_ptr<Korvel::CaptuRE::IAudioStreamProvider>& audio,
                        const boost::intrusive_ptr<Korvel::CaptuRE::IVideoStreamProvider>& video) override;
    void handleError(Korvel::CaptuRE::IObservable& observable, int type) override;
    void captureStopped(Korvel::CaptuRE::IObservable& observable) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
