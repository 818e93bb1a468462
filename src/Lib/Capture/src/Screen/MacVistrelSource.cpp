#include "Capture/Screen/MacVistrelSource.h"

#include "Capture/Screen/VideoSourceHelper.h"

#include "Capture/Graph/CaptureSourceFactory.h"

#include "DisplayProbe.h"
#include "FrameBufferPool.h"
#include "GrabPreparation.h"
#include "GrabSession.h"
#include "WindowTracker.h"

#include "Korvel/Conf/IFormatCodecVideo.h"
#include "Korvel/Proc/DataVideoFF.h"
#include "Native/CaptureExclusion.h"
#include "Native/Screens.h"
#include "Native/Services.h"

#include <boost/throw_exception.hpp>

#include <glog/logging.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>

namespace Korvel::Rv
{
namespace
{
int WholeFrameRate(double frameRate)
{
    if (!(frameRate > 0.0))
        return 0;
    return static_cast<int>(std::trunc(std::min(frameRate, 1000000.0)));
}

// Frames of a run that hold grabbed memory outside the chain's queue at most: the one being
// grabbed, one held back by the duration corrector on each side of the queue, and the one the
// encoder converts.
constexpr std::size_t kFramesOutsideTheQueue = 4;

// Queued frames whose segments are made before a run: a start fills the queue a few frames deep
// at most. Preparing the whole queue would hold a second of frames at small sizes (34 segments,
// 270 MB at 1080p30) that most runs never touch.
constexpr std::size_t kFramesPreparedInTheQueue = 4;

// The segments prepared for a run at this rate and size: the frames its start needs.
std::size_t RunSegments(double frameRate, const QRect& area)
{
    const auto queued = static_cast<std::size_t>(CaptureSourceFactory::ScreenQueueBound(frameRate, area.size()));
    return std::min(queued, kFramesPreparedInTheQueue) + kFramesOutsideTheQueue;
}

std::uint32_t MainDisplayId()
{
    const auto screens = Native::Services::Screens();
    return screens ? screens->MainDisplayId() : 0;
}

// A frame of the run's size holding the top-left part of a grab of another size (black where
// the grab is smaller).
boost::intrusive_ptr<Korvel::Proc::IDataVideo> CopyIntoSize(const Native::FrameBuffer& grabbed, const QSize& size)
{
    const int lineSizes[4] = {size.width() * 4, 0, 0, 0};
    auto frame = Korvel::Proc::DataVideoFF::Create(Korvel::PIX_FMT_BGR0, static_cast<std::uint32_t>(size.width()),
                                                   static_cast<std::uint32_t>(size.height()), 1, 1, lineSizes);
    const auto plane = frame->GetPlane(0);
    const int rows = std::min(size.height(), grabbed.height);
    const std::size_t rowBytes = static_cast<std::size_t>(std::min(size.width(), grabbed.width)) * 4;
    for (int row = 0; row < size.height(); ++row)
    {
        std::uint8_t* target = plane.GetRow(static_cast<std::uint32_t>(row));
        std::memset(target, 0, static_cast<std::size_t>(size.width()) * 4);
        if (row < rows)
            std::memcpy(target, grabbed.Pixels() + static_cast<std::size_t>(row) * grabbed.bytesPerLine, rowBytes);
    }
    return frame;
}
}

struct MacVistrelSource::Impl
{
    explicit Impl(const std::shared_ptr<ICaptureClock>& clock) : timeStamps(clock) {}

    std::mutex mutex;
    VideoSourceHelper timeStamps;
    std::atomic<bool> capturing{false};
    Provider provider;
    double scaleFactor = 1.0;
    std::uint32_t displayId = 0;

    // The rectangle grabbed; it moves with a window input's window.
    mutable std::mutex rectMutex;
    QRect grabRect;
    std::optional<ScreenDetail::WindowTracker> windowTracker;

    // One capture run: the grab and the buffers of its frames, whose size its first frame fixes.
    ScreenDetail::GrabSession session;
    // Made ready by SetSettings for the next run, so that its first frames need no new memory.
    ScreenDetail::GrabPreparation preparation;
    bool preparedForNextRun = false;
    double frameRate = 0.0;
    std::shared_ptr<ScreenDetail::FrameBufferPool> buffers;
    QSize runSize;
    // Paints our own panels out of each grabbed frame, before the cursor and overlays are drawn.
    std::shared_ptr<Native::ICaptureExclusion> exclusion;

    QRect NextGrabRect()
    {
        if (!windowTracker)
            return grabRect;
        const QRect rect = windowTracker->Update();
        std::lock_guard<std::mutex> lock(rectMutex);
        grabRect = rect;
        return rect;
    }

    boost::intrusive_ptr<Korvel::Proc::IDataVideo> MakeFrame(Native::FrameBuffer&& grabbed)
    {
        const QSize size(grabbed.width, grabbed.height);
        if (runSize.isEmpty())
            runSize = size;
        if (size == runSize)
            return buffers->MakeFrame(std::move(grabbed));
        return CopyIntoSize(grabbed, runSize);
    }

    std::size_t ExpectedBytes(const QRect& rect) const
    {
        const QSize size = runSize.isEmpty() ? rect.size() : runSize;
        return static_cast<std::size_t>(std::max(0, size.width())) * std::max(0, size.height()) * 4;
    }

    // Begins the next run's grab and warms the segments it will grab into (on failure the run
    // begins its grab itself, and reports the failure with its first frame).
    void PrepareNextRun()
    {
        ReleaseGrab();
        const QRect rect = NextGrabRect();
        if (rect.isEmpty())
            return;
        const auto started = std::chrono::steady_clock::now();
        preparedForNextRun = preparation.Prepare(session, rect, RunSegments(frameRate, rect));
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        LOG(INFO) << "MacVistrelSource: grab of " << rect.width() << "x" << rect.height()
                  << (preparedForNextRun ? " prepared, " : " not prepared, ") << preparation.WarmedSegments()
                  << " shared segments warmed in " << took.count() << " ms";
    }

    void ReleaseGrab()
    {
        session.End();
        preparation.Release();
        preparedForNextRun = false;
    }

    // Ends the last run; a grab prepared since is kept for the next one.
    void EndRun()
    {
        if (!preparedForNextRun)
        {
            if (session.UsesSharedMemory())
                LOG(INFO) << "MacVistrelSource: the run grabbed into " << session.SegmentsSeen() << " shared segments";
            ReleaseGrab();
        }
        buffers.reset();
        runSize = QSize();
        if (exclusion)
            exclusion->End();
    }

    [[noreturn]] void FailedGrab(const char* signature) const
    {
        LOG(ERROR) << signature << ": " << "Failed get screen image. " << "Main display: " << MainDisplayId()
                   << " Try grabbing from: " << provider;
        ScreenDetail::LogProbingCaptureOnAvailableDisplays();
        boost::throw_exception(
            Korvel::AddStack(ICaptureSource::ReadException(ICaptureSource::KindVideo, "Failed to make screenshot")),
            BOOST_CURRENT_LOCATION);
    }
};

MacVistrelSource::MacVistrelSource(const std::shared_ptr<ICaptureClock>& clock) : m_impl(new Impl(clock)) {}

MacVistrelSource::~MacVistrelSource() = default;

void MacVistrelSource::StartCapture()
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    LOG(INFO) << __PRETTY_FUNCTION__ << ": ";
    m_impl->EndRun();
    m_impl->preparedForNextRun = false;
    m_impl->buffers = ScreenDetail::FrameBufferPool::Create();
    m_impl->exclusion = Native::Services::CaptureExclusion();
    m_impl->capturing = true;
    m_impl->timeStamps.Reset();
}

// The run ends first: from here on the capture thread's reads end the stream at once, so the
// encoder finishes the file while the grab, its segments and the exclusion are let go here.
void MacVistrelSource::StopCapture()
{
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        LOG(INFO) << __PRETTY_FUNCTION__ << ": ";
        m_impl->capturing = false;
    }
    m_impl->EndRun();
}

bool MacVistrelSource::IsCapturing() const
{
    return m_impl->capturing;
}

void MacVistrelSource::SetSettings(const CaptureSettings& settings, const Provider& provider)
{
    LOG(INFO) << __PRETTY_FUNCTION__ << ": " << "Setting new provider: " << provider;
    m_impl->provider = provider;
    m_impl->scaleFactor = ScreenDetail::GetMinScaleFactor(provider.captureArea);
    {
        std::lock_guard<std::mutex> lock(m_impl->rectMutex);
        m_impl->grabRect = provider.captureArea;
    }
    m_impl->displayId = static_cast<std::uint32_t>(provider.id);
    m_impl->frameRate = settings.video.frameRate;
    m_impl->timeStamps.SetFrameRate(WholeFrameRate(settings.video.frameRate));
    m_impl->windowTracker.reset();
    if (provider.type == Window && provider.id != 0)
    {
        m_impl->windowTracker.emplace(static_cast<std::uint32_t>(provider.id), provider.captureArea);
        m_impl->NextGrabRect();
    }
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    if (!m_impl->capturing)
        m_impl->PrepareNextRun();
}

Provider MacVistrelSource::GetProvider() const
{
    return m_impl->provider;
}

QRect MacVistrelSource::GetCapturingRect() const
{
    std::lock_guard<std::mutex> lock(m_impl->rectMutex);
    return m_impl->grabRect;
}

double MacVistrelSource::GetScaleFactor() const
{
    return m_impl->scaleFactor;
}

boost::intrusive_ptr<Korvel::Proc::IDataVideo> MacVistrelSource::Read()
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // The stop lets the run's grab go (a grab this thread began ends at the latest as the thread
    // exits, while its connection is open); the run's end waits for none of it.
    if (!m_impl->capturing)
        return nullptr;
    const QRect rect = m_impl->NextGrabRect();
    if (!m_impl->session.IsBegun() || m_impl->session.Rect() != rect)
        if (!m_impl->session.Begin(rect))
            m_impl->FailedGrab(__PRETTY_FUNCTION__);

    // Shared memory becomes the frame's memory; a buffer of our own is only needed for a copy.
    Native::FrameBuffer grabbed = m_impl->session.UsesSharedMemory() ? Native::FrameBuffer()
                                                                      : m_impl->buffers->Take(m_impl->ExpectedBytes(rect));
    grabbed.shareable = true;
    // The pixels are the screen's as the grab is asked for: a grab slowed by a busy machine must
    // not move its frame later (into the next frame's slot on the file's frame grid).
    const std::int64_t timeStamp = m_impl->timeStamps.NextFrame();
    if (!m_impl->session.Grab(grabbed))
        m_impl->FailedGrab(__PRETTY_FUNCTION__);
    if (m_impl->exclusion)
        m_impl->exclusion->Repair(grabbed, rect);
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame = m_impl->MakeFrame(std::move(grabbed));
    VLOG(30) << __PRETTY_FUNCTION__ << ": " << "Last read time: " << timeStamp
             << ". Getting image from: " << m_impl->displayId;
    frame->SetTimeStamp(timeStamp);
    return frame;
}

std::int64_t MacVistrelSource::GetDuration() const
{
    return IsCapturing() ? m_impl->timeStamps.GetDuration() : 0;
}

boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> MacVistrelSource::GetFormatCodec() const
{
    const QRect& area = m_impl->provider.captureArea;
    const double width = area.right() - area.left() + 1;
    const double height = area.bottom() - area.top() + 1;
    const double scale = m_impl->scaleFactor;
    boost::intrusive_ptr<Korvel::Conf::IFormatCodecVideo> format = Korvel::Conf::IFormatCodecVideo::Create();
    format->InitByPixelAspect(static_cast<std::uint32_t>(std::trunc(width * scale + 0.5)),
                              static_cast<std::uint32_t>(std::trunc(height * scale + 0.5)), 1, 1);
    format->SetFrameRate(m_impl->timeStamps.GetFrameRate(), 1);
    format->SetPixelFormat(Korvel::PIX_FMT_BGR0);
    return format;
}

boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> MacVistrelSource::GetFormatCodecBase() const
{
    return GetFormatCodec();
}
}
