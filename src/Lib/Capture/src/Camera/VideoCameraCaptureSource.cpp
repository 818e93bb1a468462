/*
 * Delivers a camera's pictures through a capture session that reports from its own thread.
 * SetSettings picks device, mode and rate, creates the session and blocks until captureStarted or
 * a fatal handleError reports an outcome, or the time limit passes. Read can deliver preview
 * frames from then on; StartCapture only makes them count as recorded. StopCapture ends the
 * session itself, so another recording needs SetSettings again. The stream pointer is shared
 * between threads under streamMutex, and the outcome of the start is announced under startMutex.
 */
#include "Capture/Camera/VideoCameraCaptureSource.h"

#include "Capture/Camera/TimeShift.h"
#include "Capture/Screen/VideoSourceHelper.h"

#include "CameraModeChoice.h"

#include "Korvel/CaptuRE/CaptureSessionInitializer.h"
#include "Korvel/CaptuRE/CaptureUnit.h"
#include "Korvel/Conf/IFormatCodecVideo.h"
#include "Korvel/Core/CoreManager.h"
#include "Korvel/Proc/ImplNames.h"


#include <boost/exception/diagnostic_information.hpp>
#include <boost/throw_exception.hpp>

#include <glog/logging.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>

namespace Korvel::Rv
{
namespace
{
// The camera delivers a picture about this long after it was taken.
constexpr std::int64_t kCameraLatency = 100000;
// The stamp of a frame read outside a recording.
constexpr std::int64_t kOutsideRecording = -1000000;
const char* const kStreamClient = "VideoCameraCaptureSource::captureStarted()";

// The exception is created without a message, so callers log the cause before they come here.
[[noreturn]] void ThrowCameraError()
{
    boost::throw_exception(Korvel::AddStack(VideoCameraCaptureSource::VideoCameraCaptureSourceException()),
                           BOOST_CURRENT_LOCATION);
}

// Returns null when no video device has this uid; SetSettings turns that into a camera error.
boost::intrusive_ptr<Korvel::CaptuRE::ICaptureDevice> FindDevice(Korvel::CaptuRE::ICaptureFactory& factory,
                                                                  const std::string& uid)
{
    for (const auto& device : factory.GetDeviceMonitor()->GetDevices(Korvel::CaptuRE::kDeviceKindVideo))
        if (device->GetId() == uid)
            return device;
    return nullptr;
}

CameraDetail::Modes VideoModes(const Korvel::CaptuRE::ICaptureDevice& device)
{
    CameraDetail::Modes modes;
    // Settings that are not video settings fail the cast and are skipped. Each pointer kept here
    // takes its own reference, so a mode outlives the list it came from.
    for (const auto& settings : device.GetCaptureSettings(Korvel::CaptuRE::kDeviceKindVideo))
        if (auto* video = dynamic_cast<Korvel::CaptuRE::IVideoCaptureSettings*>(settings.get()))
            modes.emplace_back(video);
    return modes;
}
}

struct VideoCameraCaptureSource::Impl
{
    // Without a given factory the source creates the engine's own one.
    Impl(const std::shared_ptr<ICaptureClock>& captureClock,
         boost::intrusive_ptr<Korvel::CaptuRE::ICaptureFactory> captureFactory, std::chrono::milliseconds timeout)
        : timeStamps(captureClock)
        , clock(captureClock)
        , startTimeout(timeout)
        , factory(captureFactory ? std::move(captureFactory) : Korvel::CaptuRE::CaptureFactory::Create())
    {
    }

    // Hands out a counted copy, so Read can wait on the stream without holding streamMutex. If
    // Read kept the lock, TerminateStream could not get at the stream to end that wait.
    boost::intrusive_ptr<Korvel::CaptuRE::IVideoStream> Stream() const
    {
        std::lock_guard<std::mutex> lock(streamMutex);
        return stream;
    }

    void NoteStart(std::atomic<bool>& outcome)
    {
        {
            // The flag is atomic, yet it is set under the mutex: otherwise SetSettings could test
            // it, find it false and miss the notification just before it goes to sleep.
            std::lock_guard<std::mutex> lock(startMutex);
            outcome = true;
        }
        startChanged.notify_all();
    }

    void TerminateStream()
    {
        // The pointer is taken out under the lock and terminated outside it. A second call finds
        // null and does nothing, and a new Read gets no stream.
        boost::intrusive_ptr<Korvel::CaptuRE::IVideoStream> ended;
        {
            std::lock_guard<std::mutex> lock(streamMutex);
            ended.swap(stream);
        }
        if (ended)
            ended->Terminate();
    }

    // Ends the stream and the session; afterwards the session no longer calls the source.
    void ReleaseSession(Korvel::CaptuRE::ICaptureSessionObserver* observer)
    {
        TerminateStream(); // wakes a blocked Read at once
        // SetSettings, StopCapture and the destructor all come here, often with no session left;
        // then there is nothing more to end.
        if (!session)
            return;
        session->Stop(); // its last report (captureStopped) still reaches the observer
        session->UnregisterObserver(observer);
        session.reset();
        TerminateStream(); // in case the session started while it was being stopped
    }

    VideoSourceHelper timeStamps;
    std::shared_ptr<ICaptureClock> clock;
    const std::chrono::milliseconds startTimeout;
    // Frames per second as GetFormatCodec describes them: the chosen rate, or the requested one
    // (30 if that is not positive) when the mode lists none.
    double frameRate = 0.0;
    // True from StartCapture until StopCapture has released the session; while it is false, Read
    // marks frames as outside the recording.
    std::atomic<bool> capturing{false};
    // This flag and the next are the two outcomes SetSettings waits for. Both are cleared before a
    // new session is created.
    std::atomic<bool> captureFailed{false};
    std::atomic<bool> started{false};
    // The session's reports of its start come from its own thread.
    std::mutex startMutex;
    std::condition_variable startChanged;
    // A copy of the provider given to SetSettings, except that captureArea is replaced by the size
    // of the mode chosen.
    Provider provider;
    QSize requestedSize{-1, -1};
    boost::intrusive_ptr<Korvel::CaptuRE::ICaptureFactory> factory;
    boost::intrusive_ptr<Korvel::CaptuRE::ICaptureSession> session;
    // Guards only the stream pointer, which the session's thread sets and Read copies.
    mutable std::mutex streamMutex;
    boost::intrusive_ptr<Korvel::CaptuRE::IVideoStream> stream;
};

VideoCameraCaptureSource::VideoCameraCaptureSource(const std::shared_ptr<ICaptureClock>& clock,
                                                   boost::intrusive_ptr<Korvel::CaptuRE::ICaptureFactory> factory,
                                                   std::chrono::milliseconds startTimeout)
    : m_impl(new Impl(clock, std::move(factory), startTimeout))
{
}

VideoCameraCaptureSource::~VideoCameraCaptureSource()
{
    // An exception must not leave a destructor, so a failing release is only logged.
    try
    {
        m_impl->ReleaseSession(this);
    }
    catch (...)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << boost::current_exception_diagnostic_information(true);
    }
}

void VideoCameraCaptureSource::SetSettings(const CaptureSettings& settings, const Provider& provider)
{
    Impl& impl = *m_impl;
    // The old session goes before the flags are cleared. The other way round, a late report of its
    // own could be taken for the outcome of the new start.
    impl.ReleaseSession(this);
    impl.captureFailed = false;
    impl.started = false;
    impl.provider = provider;
    impl.requestedSize = settings.web.resolution;

    // A provider that already carries its device is used as it is; the search by uid is only for
    // one without.
    boost::intrusive_ptr<Korvel::CaptuRE::ICaptureDevice> device = provider.device;
    if (!device)
        device = FindDevice(*impl.factory, provider.uid);
    if (!device)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << "No camera with the uid " << provider.uid;
        ThrowCameraError();
    }

    // The list must be checked for emptiness here, because ChooseMode answers 0 when nothing
    // matches and that index is used at once.
    const CameraDetail::Modes modes = VideoModes(*device);
    if (modes.empty())
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << "The camera " << device->GetName() << " offers no mode";
        ThrowCameraError();
    }
    const auto& mode = modes[CameraDetail::ChooseMode(modes, impl.requestedSize)];

    const std::optional<CameraDetail::FrameRate> rate
        = CameraDetail::ChooseRate(mode->GetFrameRates(), settings.web.fps);
    if (rate)
    {
        // The rate is passed on as a fraction, so 30000/1001 reaches the camera exactly; only the
        // description uses the rounded double.
        mode->SetFrameRate(rate->numerator(), rate->denominator());
        impl.frameRate = CameraDetail::RateValue(*rate);
    }
    else
    {
        impl.frameRate = settings.web.fps > 0.0 ? settings.web.fps : 30.0;
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << "The mode " << mode->GetDescription()
                     << " lists no frame rate; the camera keeps its own, described as " << impl.frameRate;
    }

    // The size is read from the chosen mode and not from the request, because the two can differ:
    // if 1000 x 1000 is asked for and no mode has it, a first mode "640 x 480" makes the capture
    // area 640 by 480.
    const std::optional<QSize> size = CameraDetail::ParseModeSize(mode->GetDescription());
    if (!size)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << "Unreadable camera mode \"" << mode->GetDescription() << "\"";
        ThrowCameraError();
    }
    impl.provider.captureArea = QRect(0, 0, size->width(), size->height());

    std::vector<Korvel::CaptuRE::CaptureUnit> units{Korvel::CaptuRE::CaptureUnit(device, mode)};
    // B, G, R, A like the screen's frames, matching the format description below.
    const Korvel::CaptuRE::CaptureSessionInitializer initializer(
        std::move(units), Korvel::Core::CoreManager::Instance().GetEffectFactory(), impl.clock, Korvel::PIX_FMT_BGRA);
    impl.session = impl.factory->CreateCaptureSession(initializer, Korvel::Proc::ImplNames::DEFAULT);
    impl.session->RegisterObserver(this);

    // Only for the log line below: a mode without rates shows as 0/1.
    const CameraDetail::FrameRate shownRate = rate ? *rate : CameraDetail::FrameRate(0);
    LOG(INFO) << __PRETTY_FUNCTION__ << ": " << "id=" << device->GetId() << "; name=" << device->GetName()
              << "; resolution=" << impl.requestedSize.width() << "x" << impl.requestedSize.height()
              << "; fps=" << shownRate.numerator() << "/" << shownRate.denominator();

    // The session reports from its own thread. The wait runs no events of this thread: the
    // recording's owner may not go away while its camera is being started.
    const auto deadline = std::chrono::steady_clock::now() + impl.startTimeout;
    {
        std::unique_lock<std::mutex> lock(impl.startMutex);
        // The condition is tested before the first sleep, so a report that came before this point
        // is not lost, and again after each wake-up. The wait ends with a start, a fatal error or
        // the deadline.
        impl.startChanged.wait_until(lock, deadline, [&impl] { return impl.started || impl.captureFailed; });
    }
    if (impl.started)
        return;
    if (impl.captureFailed)
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << "The camera " << device->GetName() << " failed to start";
    else
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << "The camera " << device->GetName() << " did not start within "
                   << impl.startTimeout.count() << " ms";
    // The session is released before the throw, so a camera that starts too late does not stay
    // open with nobody reading it.
    impl.ReleaseSession(this);
    ThrowCameraError();
}

void VideoCameraCaptureSource::StartCapture()
{
    LOG(INFO) << __PRETTY_FUNCTION__ << ": ";
    // The reset comes before the flag, so GetDuration cannot see a running recording with the
    // figures of the preview frames that Read counted earlier.
    m_impl->timeStamps.Reset();
    m_impl->capturing = true;
}

void VideoCameraCaptureSource::StopCapture()
{
    LOG(INFO) << __PRETTY_FUNCTION__ << ": ";
    // The flag drops only after the session has ended, so a frame read in the meantime still keeps
    // its real stamp.
    m_impl->ReleaseSession(this);
    m_impl->capturing = false;
}

bool VideoCameraCaptureSource::IsCapturing() const
{
    return m_impl->capturing;
}

Provider VideoCameraCaptureSource::GetProvider() const
{
    return m_impl->provider;
}

QRect VideoCameraCaptureSource::GetCapturingRect() const
{
    const QSize& size = m_impl->requestedSize;
    // QRect takes inclusive corners: 1920 by 1080 gives the corner (1919, 1079), and the
    // rectangle's width is 1920 again.
    return QRect(QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1));
}

double VideoCameraCaptureSource::GetScaleFactor() const
{
    return 1.0;
}

boost::intrusive_ptr<Korvel::Proc::IDataVideo> VideoCameraCaptureSource::Read()
{
    // Works on its own reference for the whole call, so the stream object stays alive even if
    // another thread terminates it meanwhile. The result is null when there is no stream or the
    // stream gives no frame.
    const boost::intrusive_ptr<Korvel::CaptuRE::IVideoStream> stream = m_impl->Stream();
    if (!stream)
        return nullptr;
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame = stream->Read();
    VLOG(30) << __PRETTY_FUNCTION__ << ": " << "Timestamp: " << (frame ? frame->GetTimeStamp() : 0);
    if (!frame)
        return nullptr;
    // Moves the stamp back to when the picture was taken: 5000000 becomes 4900000.
    frame->SetTimeStamp(frame->GetTimeStamp() - kCameraLatency);
    m_impl->timeStamps.NextFrame();
    // Outside a recording the picture is for the preview only: a stamp before the time line's
    // origin makes the chain's cutter keep it out of the file.
    if (!m_impl->capturing)
        frame->SetTimeStamp(kOutsideRecording);
    return frame;
}

std::int64_t VideoCameraCaptureSource::GetDuration() const
{
    return IsCapturing() ? m_impl->timeStamps.GetDuration() : 0;
}

boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> VideoCameraCaptureSource::GetFormatCodec() const
{
    const QRect& area = m_impl->provider.captureArea;
    boost::intrusive_ptr<Korvel::Conf::IFormatCodecVideo> format = Korvel::Conf::IFormatCodecVideo::Create();
    // The edges are inclusive, so 0 to 639 gives 640. A default rectangle, whose right edge is -1,
    // gives 0, and max keeps negative sizes out of the unsigned cast.
    format->InitByPixelAspect(static_cast<std::uint32_t>(std::max(0, area.right() - area.left() + 1)),
                              static_cast<std::uint32_t>(std::max(0, area.bottom() - area.top() + 1)), 1, 1);
    const double rate = m_impl->frameRate;
    // The format gets a whole number of frames over 1, so 29.97 is described as 29. The upper
    // bound keeps the cast in range, and a rate that is not positive becomes 0.
    format->SetFrameRate(rate > 0.0 ? static_cast<std::int64_t>(std::trunc(std::min(rate, 1000000.0))) : 0, 1);
    format->SetPixelFormat(Korvel::PIX_FMT_BGRA);
    return format;
}

boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> VideoCameraCaptureSource::GetFormatCodecBase() const
{
    return GetFormatCodec();
}

void VideoCameraCaptureSource::captureStarted(Korvel::CaptuRE::IObservable& observable,
                                              const boost::intrusive_ptr<Korvel::CaptuRE::IAudioStreamProvider>& audio,
                                              const boost::intrusive_ptr<Korvel::CaptuRE::IVideoStreamProvider>& video)
{
    LOG(INFO) << __PRETTY_FUNCTION__ << ": " << observable.GetName();
    if (!video)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << observable.GetName() << " has no video";
        m_impl->NoteStart(m_impl->captureFailed);
        return;
    }
    boost::intrusive_ptr<Korvel::CaptuRE::IVideoStream> stream = video->GetStream(kStreamClient, 0);
    // The time shift is set before the stream is published, so no Read can get a frame from it
    // without the shift.
    stream->SetTimeShift(new TimeShift);
    {
        std::lock_guard<std::mutex> lock(m_impl->streamMutex);
        m_impl->stream = std::move(stream);
    }
    // Reported only after the stream is in place: once SetSettings returns, Read already finds it.
    m_impl->NoteStart(m_impl->started);
}

void VideoCameraCaptureSource::handleError(Korvel::CaptuRE::IObservable& observable, int type)
{
    LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << observable.GetName() << " " << type;
    // Only a fatal error ends the wait in SetSettings; after any other the camera may still start
    // in time.
    if (type == Korvel::CaptuRE::kCaptureErrorFatal)
        m_impl->NoteStart(m_impl->captureFailed);
}

void VideoCameraCaptureSource::captureStopped(Korvel::CaptuRE::IObservable& observable)
{
    LOG(INFO) << __PRETTY_FUNCTION__ << ": " << observable.GetName() << " Stopped.";
}
}
