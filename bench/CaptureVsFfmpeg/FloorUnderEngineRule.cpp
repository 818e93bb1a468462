/*
 * Encodes pictures held in memory through the engine's own pacing and queueing links, to see how
 * many frames the encoder alone would lose. PicturesAsScreen stands at the bottom of the chain,
 * ScreenChainOver stacks the links on it, and EncodeUnderEngineRule reads the encoder until it
 * runs dry, collecting packet times. One clock serves the source and the limiter, and it must be
 * started before the capture. The pictures are held by reference throughout, so the caller's
 * vector must outlive the chain.
 */
#include "FloorUnderEngineRule.h"

#include "EngineRun.h"
#include "ScreenPictures.h"

#include "Capture/CaptureClock.h"
#include "Capture/CaptureSourceBase.h"
#include "Capture/CaptureSourceDurationCorrector.h"
#include "Capture/CaptureSourceQueue.h"
#include "Capture/Graph/CaptureSourceFactory.h"
#include "Capture/Graph/EncoderFactory.h"
#include "Capture/Screen/VideoCaptureSourceFPSLimiter.h"
#include "Korvel/Proc/IDataPacket.h"
#include "Korvel/Time/Chronometer.h"

#include <QSize>

#include <atomic>
#include <chrono>
#include <memory>

namespace Bench
{
namespace
{
using Pictures = std::vector<boost::intrusive_ptr<Korvel::Proc::DataVideoFF>>;

// The screen's place in the chain: hands out the pictures held in memory, one a read, stamped
// with the recording clock's time of the read (as the engine's grab stamps a frame), and ends
// after the last one. Costs nothing beyond the time stamp.
class PicturesAsScreen : public Korvel::Rv::CaptureSourceBase<Korvel::Rv::IVideoCaptureSource>
{
public:
    PicturesAsScreen(const Pictures& pictures, int fps, std::shared_ptr<const Korvel::Rv::ICaptureClock> clock)
        : m_pictures(pictures)
        , m_fps(fps)
        , m_clock(std::move(clock))
    {
    }

    void StartCapture() override { m_capturing = true; }
    void StopCapture() override { m_capturing = false; }
    bool IsCapturing() const override { return m_capturing; }
    void SetSettings(const Korvel::Rv::CaptureSettings&, const Korvel::Rv::Provider& provider) override
    {
        // Kept for GetProvider and GetCapturingRect; the capture settings themselves are not used
        // here.
        m_provider = provider;
    }
    Korvel::Rv::Provider GetProvider() const override { return m_provider; }
    QRect GetCapturingRect() const override { return m_provider.captureArea; }
    double GetScaleFactor() const override { return 1.0; }
    std::int64_t GetDuration() const override { return static_cast<std::int64_t>(m_pictures.size()) * 1000000 / m_fps; }

    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override
    {
        // Null both before StartCapture and after the last picture, so a read that comes too early
        // looks like the end of the stream.
        if (!m_capturing || m_next >= m_pictures.size())
            return nullptr;
        // The stamp is the moment of the read, not the picture's place in the list. At 30 fps
        // picture 3 belongs at 100 ms, but if it is read at 150 ms it is stamped 150 ms, and the
        // delay shows up as a gap in the packet times.
        const std::int64_t timeStamp = m_clock->GetCurrentTimeStamp().count();
        return Korvel::Proc::DataVideoFF::Wrap(*m_pictures[m_next++]->GetAVFrame(), timeStamp, 1000000 / m_fps);
    }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> GetFormatCodec() const override
    {
        return PicturesFormat(*m_pictures.front(), m_fps);
    }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> GetFormatCodecBase() const override
    {
        return GetFormatCodec();
    }

private:
    const Pictures& m_pictures;
    const int m_fps;
    const std::shared_ptr<const Korvel::Rv::ICaptureClock> m_clock;
    Korvel::Rv::Provider m_provider;
    // Atomic, so starting and stopping may happen on another thread than the reads.
    std::atomic<bool> m_capturing{false};
    std::size_t m_next = 0;
};

// The links of the engine's screen chain that pace, time and queue the grabbed frames, in the
// engine's order, over the pictures (the cursor, overlay and crop links change no frame here).
boost::intrusive_ptr<Korvel::Rv::IVideoCaptureSource>
ScreenChainOver(const Pictures& pictures, int fps, const std::shared_ptr<Korvel::Rv::CaptureClock>& clock)
{
    // Every picture is taken to have the size of the first. The list must not be empty, which
    // EncodeUnderEngineRule checks.
    const Korvel::Conf::FrameInfo info = pictures.front()->GetFrameInfo();
    const QSize size(static_cast<int>(info.width), static_cast<int>(info.height));
    // Each step wraps the link before it, so the last one made is the one the encoder reads. From
    // the outside in: corrector, queue, corrector, limiter, pictures. Another order would time or
    // drop frames differently from a recording.
    boost::intrusive_ptr<Korvel::Rv::IVideoCaptureSource> link = new PicturesAsScreen(pictures, fps, clock);
    link = new Korvel::Rv::VideoCaptureSourceFPSLimiter(link, clock);
    const std::int64_t interval = Korvel::Rv::VideoCaptureSourceFPSLimiter::FrameInterval(fps);
    link = new Korvel::Rv::CaptureSourceDurationCorrector(link, interval);
    // The bound comes from the engine's own function for this rate and size, so the queue here has
    // the limit a real recording would have.
    link = new Korvel::Rv::CaptureSourceQueue<Korvel::Rv::IVideoCaptureSource>(
        link, Korvel::Rv::CaptureSourceFactory::ScreenQueueBound(fps, size));
    link = new Korvel::Rv::CaptureSourceDurationCorrector(link, interval);

    Korvel::Rv::CaptureSettings settings;
    settings.video.frameRate = fps;
    settings.area.rect = QRect(QPoint(0, 0), size);
    Korvel::Rv::Provider screen;
    screen.type = Korvel::Rv::Screen;
    screen.captureArea = settings.area.rect;
    // Given to the outermost link, after the whole chain stands.
    link->SetSettings(settings, screen);
    return link;
}
}

Result EncodeUnderEngineRule(const Pictures& frames, int fps)
{
    Result result;
    // Guards the front() calls and the divisions by `fps` further down; the result keeps its
    // defaults.
    if (frames.empty() || fps <= 0)
        return result;
    auto clock = std::make_shared<Korvel::Rv::CaptureClock>(std::make_shared<Korvel::Time::Chronometer>());
    const auto chain = ScreenChainOver(frames, fps, clock);
    Korvel::Rv::EncoderFactory factory;
    auto encoder = factory.CreateVideoEncoder(chain, *BenchCodecSettings());
    const auto output = encoder->GetOutputStream();

    std::vector<double> packetTimes;
    // Room for one packet a picture, so the vector need not grow inside the timed loop.
    packetTimes.reserve(frames.size());
    const double before = ProcessCpuSeconds();
    const auto started = std::chrono::steady_clock::now();
    // Clock first, then capture: the source stamps its pictures from this clock, and the first
    // read must find it running.
    clock->Start();
    chain->StartCapture();
    // Ends when the encoder has no more to give, which follows from the source returning null
    // after its last picture.
    while (const auto data = output->Read())
    {
        const auto* packet = dynamic_cast<const Korvel::Proc::IDataPacket*>(data.get());
        // Data that is not a packet carries no time to count and is passed over.
        if (!packet)
            continue;
        // An empty list marks the first packet. Its delay is measured from just before the clock
        // started, so it includes the start of the chain.
        if (packetTimes.empty())
            result.firstFrameMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        // Microseconds to seconds: 500000 becomes 0.5.
        packetTimes.push_back(static_cast<double>(packet->GetPts()) / 1e6);
    }
    chain->StopCapture();
    // Read after StopCapture, as in RecordWithEngine, so both figures include stopping.
    result.cpuSeconds = ProcessCpuSeconds() - before;
    CountFramesInto(packetTimes, result, fps);
    return result;
}
}
