/*
 * Records the screen once with the capture engine and measures what that costs. RecordWithEngine
 * passes the engine a muxer factory whose muxers note the time of their first write and of their
 * closing in a shared MuxerTimes. It then sets up one screen source, records for the wanted time,
 * stops, and turns the noted times into milliseconds. The codec settings and the start of the
 * media core are also used by the floor runs, so a change to either moves those figures too.
 */
#include "EngineRun.h"
#include "ProgramEngine.h"

#include "Capture/CaptureController.h"
#include "Capture/CaptureOverlayManager.h"
#include "Capture/Graph/CaptureGraphBuilderFactory.h"
#include "Capture/Graph/CaptureSourceFactory.h"
#include "Capture/Graph/EncoderFactory.h"
#include "Capture/Graph/MediaCreator.h"
#include "Korvel/RefCount.h"
#include "Korvel/Rv/AudioController.h"
#include "Korvel/Rv/Project/Project.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"
#include "Korvel/Time/Chronometer.h"
#include "MuxerFactory/MkvMuxerFactory.h"
#include "Vistrel/InitializeCoreManager.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace Bench
{
namespace
{
using Clock = std::chrono::steady_clock;

// When the first packet reached the file and when the file was closed.
struct MuxerTimes
{
    // Clock ticks since the clock's epoch; zero means "has not happened". Atomic, so the muxer may
    // be driven on another thread than the one that reads the times.
    std::atomic<Clock::rep> firstWrite{0};
    std::atomic<Clock::rep> closed{0};
};

// Passes each call on to the real muxer and adds nothing but the two time stamps, so the file is
// written as it would be without it.
class TimedMuxer : public Korvel::RefCounted<Korvel::Proc::IMuxer>
{
public:
    TimedMuxer(boost::intrusive_ptr<Korvel::Proc::IMuxer> inner, std::shared_ptr<MuxerTimes> times)
        : m_inner(std::move(inner)), m_times(std::move(times))
    {
    }
    Korvel::Index AddStream(boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> codec) override
    {
        return m_inner->AddStream(std::move(codec));
    }
    void WriteHeader(int pass) override { m_inner->WriteHeader(pass); }
    void Write(Korvel::Index index, boost::intrusive_ptr<Korvel::Proc::IData> data) override
    {
        // The stamp follows the inner call, so it marks the end of the first write, not its
        // beginning.
        m_inner->Write(index, std::move(data));
        Clock::rep none = 0;
        // The exchange succeeds while the stored value is still zero, so later packets leave the
        // first time alone. A failed exchange overwrites `none`, which is why it is set afresh on
        // each call.
        m_times->firstWrite.compare_exchange_strong(none, Clock::now().time_since_epoch().count());
    }
    void Close() override
    {
        m_inner->Close();
        Clock::rep none = 0;
        // Taken once the inner Close has returned; a second Close would not move it.
        m_times->closed.compare_exchange_strong(none, Clock::now().time_since_epoch().count());
    }
    boost::intrusive_ptr<Korvel::Core::IDataOutput> GetDataOutput() override { return m_inner->GetDataOutput(); }
    Korvel::Core::Property GetStatistic() const override { return m_inner->GetStatistic(); }
    boost::intrusive_ptr<const Korvel::Conf::IFormatFile> GetFormatFile() override { return m_inner->GetFormatFile(); }
    std::string GetOutputFormatName() const override { return m_inner->GetOutputFormatName(); }

private:
    boost::intrusive_ptr<Korvel::Proc::IMuxer> m_inner;
    std::shared_ptr<MuxerTimes> m_times;
};

// Both overloads wrap their muxer, so the times are recorded whichever one the engine calls. All
// muxers of one factory share one MuxerTimes, hence one factory for each recording.
class TimedMuxerFactory : public Korvel::Rv::IMuxerFactory
{
public:
    explicit TimedMuxerFactory(std::shared_ptr<MuxerTimes> times) : m_times(std::move(times)) {}
    boost::intrusive_ptr<Korvel::Proc::IMuxer> CreateMuxer(const Korvel::ioPath& path,
                                                          const std::string& metadata) const override
    {
        return new TimedMuxer(m_inner.CreateMuxer(path, metadata), m_times);
    }
    boost::intrusive_ptr<Korvel::Proc::IMuxer> CreateMuxer(
        const Korvel::ioPath& path, boost::intrusive_ptr<const Korvel::Conf::IPreset> preset) const override
    {
        return new TimedMuxer(m_inner.CreateMuxer(path, preset), m_times);
    }

private:
    Korvel::Rv::MkvMuxerFactory m_inner;
    std::shared_ptr<MuxerTimes> m_times;
};

double MillisecondsBetween(Clock::time_point from, Clock::rep to)
{
    // Minus one marks an event that never came, which keeps it apart from a true 0 ms. Otherwise a
    // start at 5.00 s and an event at 5.25 s give 250.
    if (to == 0)
        return -1.0;
    return std::chrono::duration<double, std::milli>(Clock::time_point(Clock::duration(to)) - from).count();
}
}

void StartMediaCoreLikeTheProgram()
{
    static std::once_flag once;
    std::call_once(once, [] { Korvel::Rv::InitializeCoreManager(nullptr, nullptr); });
}

std::shared_ptr<Korvel::Rv::CodecSettingsH264> BenchCodecSettings()
{
    auto codec = std::make_shared<Korvel::Rv::CodecSettingsH264>();
    codec->SetBitrateMode(Korvel::Rv::VideoCodecSettings::BITRATE_MODE_QUALITY);
    // FfmpegRun.cpp spells out the same quality as "-crf 23"; change both together or the
    // comparison no longer holds.
    codec->SetQuality(23);
    codec->SetSpeedPreset(0);
    return codec;
}

Result RecordWithEngine(const std::string& path, const Options& options)
{
    StartMediaCoreLikeTheProgram();
    auto times = std::make_shared<MuxerTimes>();

    // `general` is built on these stores; being declared first, they are destroyed after it and
    // after the engine.
    Korvel::Testing::SettingsStores stores;
    auto general = std::make_shared<Korvel::Rv::CaptureGeneralSettings>(stores.application);
    auto audio = std::make_shared<Korvel::Rv::AudioController>(nullptr, nullptr);
    const auto engine = MakeCaptureControllerLikeTheProgram(std::make_shared<TimedMuxerFactory>(times), general, audio);
    Korvel::Rv::CaptureController& controller = *engine;

    Korvel::Rv::CaptureSettings settings;
    settings.video.codec = BenchCodecSettings();
    settings.video.frameRate = options.fps;
    // Matches "-draw_mouse 0" in the ffmpeg run, so neither recording pays for a cursor.
    settings.effects.showCursor = false;
    settings.area.rect = QRect(QPoint(0, 0), options.size);

    Korvel::Rv::Provider screen;
    screen.type = Korvel::Rv::Screen;
    screen.uid = "screen:0";
    screen.name = "Screen 1";
    screen.captureArea = settings.area.rect;

    controller.Initialize(std::make_shared<Korvel::Rv::Project>(Korvel::ioPath(path)), settings, {screen},
                          Korvel::Rv::CaptureModeDefault);
    Result result;
    // Read after Initialize, so building the engine is not charged to the recording.
    const double cpuBefore = ProcessCpuSeconds();
    const Clock::time_point started = Clock::now();
    controller.StartCapture();
    // The end is counted from `started`, not from the return of StartCapture: if starting takes
    // 0.2 s of a 10 s run, the sleep lasts 9.8 s.
    std::this_thread::sleep_until(started + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(options.seconds)));
    const Clock::time_point stopping = Clock::now();
    controller.StopCapture(Korvel::Rv::CaptureStopReasonStop);
    // Read after StopCapture, so the work done while stopping counts as part of the recording.
    result.cpuSeconds = ProcessCpuSeconds() - cpuBefore;
    result.maxRssMb = ProcessMaxRssMb();
    result.firstFrameMs = MillisecondsBetween(started, times->firstWrite);
    result.stopMs = MillisecondsBetween(stopping, times->closed);
    ProbeInto(path, result, options.fps);
    return result;
}
}
