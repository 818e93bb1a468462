/*
 * Opens a camera and shows its pictures in a preview widget. StartStream creates a capture session
 * and a reader thread; the reader waits until the session delivers a stream, then reads frames and
 * keeps the newest for the GUI thread. The GUI thread picks it up through a queued call and passes
 * it to the preview. StopStream ends the session, joins the reader and clears the picture.
 * SetDevice only stores new settings and stops a running stream, so the caller starts it again.
 */
#include "RvUiWidgets/WebCameraPreviewStream.h"

#include "RvUiWidgets/VideoPreviewWidget.h"

#include "Korvel/CaptuRE/CaptureFactory.h"
#include "Korvel/CaptuRE/ICaptureSession.h"
#include "Korvel/Proc/IDataVideo.h"

#include <QImage>
#include <QPointer>

#include <glog/logging.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace Korvel::Rv
{
namespace
{
const char STREAM_CLIENT[] = "SettingsPreview";

// A copy of a B, G, R, A frame as a picture of its own.
QImage ToImage(const Proc::IDataVideo& frame)
{
    const auto plane = frame.GetPlane(0);
    // The row width counts bytes; four make a pixel.
    const int width = static_cast<int>(plane.GetRowWidth() / 4);
    const int height = static_cast<int>(plane.GetRowCount());
    if (width <= 0 || height <= 0 || plane.IsEmpty())
        return QImage();
    // On a little-endian machine this format has the same byte order as the frame, so rows can be
    // copied unchanged; the alpha byte is ignored. Going row by row leaves out any gap between the
    // plane's rows.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), plane.GetRow(static_cast<std::uint32_t>(y)), static_cast<size_t>(width) * 4);
    return image;
}

// The camera's mode of that description with the rate nearest to `frameRate` chosen, or null.
boost::intrusive_ptr<CaptuRE::IVideoCaptureSettings> FindMode(const CaptuRE::ICaptureDevice& device,
                                                              const std::string& description, double frameRate)
{
    for (const auto& settings : device.GetCaptureSettings(CaptuRE::kDeviceKindVideo))
    {
        auto mode = boost::dynamic_pointer_cast<CaptuRE::IVideoCaptureSettings>(settings);
        if (!mode || mode->GetDescription() != description)
            continue;
        // The list must outlive the loop, because best points into it. For a wanted rate of 24
        // among 30, 25 and 15 the result is 25; on a tie the earlier rate stays. A mode without
        // rates is returned with its rate untouched.
        const auto rates = mode->GetFrameRates();
        const CaptuRE::IVideoCaptureSettings::FrameRate* best = nullptr;
        for (const auto& rate : rates)
        {
            const double value = boost::rational_cast<double>(rate);
            if (!best || std::abs(value - frameRate) < std::abs(boost::rational_cast<double>(*best) - frameRate))
                best = &rate;
        }
        if (best)
            mode->SetFrameRate(best->numerator(), best->denominator());
        return mode;
    }
    return nullptr;
}
}

// What one opening of the camera shares between the GUI thread, the session's thread and the
// reading thread. The GUI thread owns it; the other two only touch it under the mutex or
// through the atomics until the GUI thread has stopped the session and joined the reader.
struct CameraRun : CaptuRE::ICaptureSessionObserver
{
    std::mutex mutex;
    std::condition_variable changed;
    boost::intrusive_ptr<CaptuRE::IVideoStream> stream;
    bool failed = false;
    bool stopping = false;
    std::atomic<bool> started{false};

    void captureStarted(CaptuRE::IObservable&, const boost::intrusive_ptr<CaptuRE::IAudioStreamProvider>&,
                        const boost::intrusive_ptr<CaptuRE::IVideoStreamProvider>& video) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A start without video counts as a failure, otherwise the reader would go on waiting for
        // a stream.
        if (video)
            stream = video->GetStream(STREAM_CLIENT, 0);
        else
            failed = true;
        changed.notify_all();
    }

    void handleError(CaptuRE::IObservable& observable, int type) override
    {
        // Errors that are not fatal leave the run as it is.
        if (type != CaptuRE::kCaptureErrorFatal)
            return;
        LOG(WARNING) << "WebCameraPreviewStream: the camera " << observable.GetName() << " failed";
        std::lock_guard<std::mutex> lock(mutex);
        failed = true;
        changed.notify_all();
    }

    void captureStopped(CaptuRE::IObservable&) override {}

    // The stream once the session started; null when it failed or the run is being stopped.
    boost::intrusive_ptr<CaptuRE::IVideoStream> WaitForStream()
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The condition is checked under the mutex before waiting, so a start or failure reported
        // before the reader gets here is not missed.
        changed.wait(lock, [this] { return stream || failed || stopping; });
        // Stopping and failure win even when a stream has already arrived.
        return stopping || failed ? nullptr : stream;
    }
};

struct WebCameraPreviewStream::Impl
{
    explicit Impl(UI::VideoPreviewWidget* preview) : preview(preview) {}

    // Reads as null once the preview is destroyed, which is why it is tested before use.
    QPointer<UI::VideoPreviewWidget> preview;
    boost::intrusive_ptr<CaptuRE::ICaptureDevice> device;
    std::string preset;
    double frameRate = 0.0;

    // Created at the first start and kept for later ones; session, run and reader belong to a
    // single run.
    boost::intrusive_ptr<CaptuRE::ICaptureFactory> factory;
    boost::intrusive_ptr<CaptuRE::ICaptureSession> session;
    std::unique_ptr<CameraRun> run;
    std::thread reader;
    // Frames of an earlier run that still wait in the event queue are dropped by their number.
    int generation = 0;

    // The newest frame not yet handed to the GUI thread, and whether a hand-over is queued.
    std::mutex frameMutex;
    QImage pending;
    bool handOverQueued = false;
    std::atomic<long long> delivered{0};
};

WebCameraPreviewStream::WebCameraPreviewStream(UI::VideoPreviewWidget* preview)
    : QObject(preview)
    , m_impl(new Impl(preview))
{
}

WebCameraPreviewStream::~WebCameraPreviewStream()
{
    // The reader uses this object and its Impl, so it has to be joined before they go. Destroying
    // a thread that is still joinable would also end the program.
    StopStream();
}

void WebCameraPreviewStream::SetDevice(const boost::intrusive_ptr<CaptuRE::ICaptureDevice>& device,
                                       const QString& presetName, double frameRate)
{
    const std::string preset = presetName.toStdString();
    const bool same = device == m_impl->device && preset == m_impl->preset && frameRate == m_impl->frameRate;
    if (same && (device || !IsStreaming()))
        return;
    // Runs before the new values are stored, so the old stream is shut down completely first.
    StopStream();
    m_impl->device = device;
    m_impl->preset = preset;
    m_impl->frameRate = frameRate;
}

void WebCameraPreviewStream::StartStream()
{
    Impl& impl = *m_impl;
    // Without a device or a visible preview, or with a session already open, the call does nothing
    // and emits no error.
    if (!impl.device || impl.session || !impl.preview || !impl.preview->isVisible())
        return;
    const auto mode = FindMode(*impl.device, impl.preset, impl.frameRate);
    if (!mode)
    {
        LOG(WARNING) << "WebCameraPreviewStream: the camera " << impl.device->GetName() << " has no mode \""
                     << impl.preset << "\"";
        emit WebCameraOpenError();
        return;
    }
    try
    {
        if (!impl.factory)
            impl.factory = CaptuRE::CaptureFactory::Create();
        const CaptuRE::CaptureSessionInitializer initializer({CaptuRE::CaptureUnit(impl.device, mode)}, nullptr,
                                                             nullptr, PIX_FMT_BGRA);
        // The session gets a plain pointer to the run as its observer, so the run must exist until
        // StopStream has unregistered it.
        impl.run = std::make_unique<CameraRun>();
        impl.session = impl.factory->CreateCaptureSession(initializer, std::string());
        impl.session->RegisterObserver(impl.run.get());
    }
    catch (const std::exception& error)
    {
        LOG(ERROR) << "WebCameraPreviewStream: cannot open the camera " << impl.device->GetName() << ": "
                   << error.what();
        // Clearing both returns to the stopped state, so IsStreaming is false and a later start
        // can try again.
        impl.session.reset();
        impl.run.reset();
        emit WebCameraOpenError();
        return;
    }

    // The number is copied into the reader and its queued calls. They compare it with the current
    // one on the GUI thread, the only thread that reads or changes the member.
    const int generation = ++impl.generation;
    CameraRun* run = impl.run.get();
    impl.reader = std::thread([this, run, generation] {
        // The wait for the camera happens on this thread, so the GUI thread is not held up by a
        // slow start.
        const auto stream = run->WaitForStream();
        if (!stream)
        {
            bool failed = false;
            {
                std::lock_guard<std::mutex> lock(run->mutex);
                // A null stream can also mean an ordinary stop, which must not be reported as an
                // error.
                failed = run->failed && !run->stopping;
            }
            if (failed)
                QMetaObject::invokeMethod(
                    this, [this, generation] {
                        if (generation == m_impl->generation)
                            emit WebCameraOpenError();
                    },
                    Qt::QueuedConnection);
            return;
        }
        // A null frame marks the end of the stream and ends the thread.
        while (const auto frame = stream->Read())
        {
            QImage image = ToImage(*frame);
            // Frames that cannot be turned into a picture are counted too.
            ++m_impl->delivered;
            if (image.isNull())
                continue;
            std::lock_guard<std::mutex> lock(m_impl->frameMutex);
            // A newer picture replaces one still waiting. If three frames arrive while the GUI
            // thread is busy, one hand-over is queued and only the third frame is shown, so a slow
            // GUI does not pile up pictures.
            m_impl->pending = std::move(image);
            if (m_impl->handOverQueued)
                continue;
            m_impl->handOverQueued = true;
            QMetaObject::invokeMethod(
                this, [this, generation] {
                    QImage newest;
                    {
                        // The picture is taken out under the lock but shown after its release, so
                        // the reader is not blocked by the preview.
                        std::lock_guard<std::mutex> lock(m_impl->frameMutex);
                        newest = std::move(m_impl->pending);
                        m_impl->pending = QImage();
                        m_impl->handOverQueued = false;
                    }
                    if (generation == m_impl->generation && m_impl->session && m_impl->preview
                        && m_impl->preview->isVisible() && !newest.isNull())
                        m_impl->preview->ShowFrame(newest);
                },
                Qt::QueuedConnection);
        }
    });
}

void WebCameraPreviewStream::StopStream()
{
    Impl& impl = *m_impl;
    if (!impl.session)
        return;
    // Raised first, so calls already queued by this run find another number and show nothing.
    ++impl.generation;
    {
        std::lock_guard<std::mutex> lock(impl.run->mutex);
        // Wakes a reader that is still waiting for the camera to start; without it the join below
        // could wait for ever.
        impl.run->stopping = true;
        impl.run->changed.notify_all();
    }
    // The observer is removed before its run is freed further down.
    impl.session->UnregisterObserver(impl.run.get());
    // Stopping ends the streams, so a read in progress returns.
    impl.session->Stop();
    // The reader holds a plain pointer to the run, so the join must come before the resets. The
    // mutex is free by now, since the reader may need it to finish.
    if (impl.reader.joinable())
        impl.reader.join();
    impl.session.reset();
    impl.run.reset();
    {
        // Drops a picture left over from this run and lets the next run queue its first hand-over.
        std::lock_guard<std::mutex> lock(impl.frameMutex);
        impl.pending = QImage();
        impl.handOverQueued = false;
    }
    if (impl.preview)
        impl.preview->ClearFrame();
}

bool WebCameraPreviewStream::IsStreaming() const
{
    return static_cast<bool>(m_impl->session);
}

void WebCameraPreviewStream::ShowCurrentDeviceSettings()
{
    LOG(INFO) << "WebCameraPreviewStream: cameras have no settings window here";
}

bool WebCameraPreviewStream::IsWebcameraSettingsAvailable() const
{
    return false;
}

long long WebCameraPreviewStream::DeliveredFrameCount() const
{
    // Atomic because the reader raises it while the GUI thread reads it. It goes on counting
    // across restarts.
    return m_impl->delivered.load();
}
}
