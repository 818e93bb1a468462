/*
 * Measures what the encoding alone costs, with the pictures held in memory. MeasureFloor, in the
 * parent, starts this program again with --floor; RunFloorChild grabs the pictures, encodes them
 * three times one after another and prints eight figures on one line, which the parent reads back.
 * The two sides agree by position alone: the order of the arguments and the order of the printed
 * figures must be changed in both functions together.
 */
#include "FloorRun.h"

#include "EngineRun.h"
#include "FloorUnderEngineRule.h"
#include "ScreenPictures.h"

#include "Capture/Graph/EncoderFactory.h"
#include "Korvel/Conf/IFormatCodecVideo.h"
#include "Korvel/Proc/DataVideoFF.h"
#include "Korvel/Proc/IStreamVideo.h"
#include "Korvel/RefCount.h"

#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace Bench
{
namespace
{
// Pictures already in the encoder's format, handed out in order with the time stamps of the
// frame grid; when paced, each no earlier than its time after the first (as a recording hands
// them), otherwise as fast as they are asked for.
class FramesInMemory : public Korvel::RefCounted<Korvel::Proc::IStreamVideo>
{
public:
    // Keeps a reference to `frames`, not a copy of the vector, so the caller's vector must outlive
    // the stream.
    FramesInMemory(const std::vector<boost::intrusive_ptr<Korvel::Proc::DataVideoFF>>& frames, int fps, bool paced)
        : m_frames(frames), m_fps(fps), m_count(static_cast<long>(frames.size())), m_paced(paced)
    {
    }
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override
    {
        if (m_next >= m_count || m_frames.empty())
            return nullptr;
        if (m_paced)
        {
            // The grid starts at the first read, so time spent making the encoder does not use up
            // the first places.
            if (m_next == 0)
                m_start = std::chrono::steady_clock::now();
            // Each time is worked out from the start, so neither rounding nor a late read adds up.
            // At 30 fps picture 3 is due at 3 * 1000000 / 30 = 100000 microseconds, while three
            // steps of 33333 would give 99999.
            std::this_thread::sleep_until(m_start + std::chrono::microseconds(m_next * 1000000 / m_fps));
        }
        const auto& held = m_frames[static_cast<std::size_t>(m_next)];
        auto frame = Korvel::Proc::DataVideoFF::Wrap(*held->GetAVFrame(), m_next * 1000000 / m_fps, 1000000 / m_fps);
        ++m_next;
        return frame;
    }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> GetFormatCodec() const override
    {
        // Needs at least one picture; RunFloorChild turns down a count of zero before a stream is
        // made.
        return PicturesFormat(*m_frames.front(), m_fps);
    }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> GetFormatCodecBase() const override
    {
        return GetFormatCodec();
    }
    boost::intrusive_ptr<Korvel::Proc::IData> ReadStream() override { return Read(); }
    void Initialize(const Korvel::Core::Property&) override {}
    Korvel::Core::Property GetSettings() const override { return {}; }
    std::int64_t GetDuration() const override { return m_count * 1000000 / m_fps; }
    std::int64_t GetPosition() override { return m_next * 1000000 / m_fps; }
    bool RequestSeek(std::int64_t, boost::intrusive_ptr<Korvel::Proc::IStream>) override { return false; }
    void DoSeek() override {}
    bool GetSeekResult() override { return false; }
    Korvel::Core::Property GetStatistic() const override { return Korvel::Core::Property("statistics"); }
    // Moves the position to the end, so the next Read returns null as it does after the last
    // picture.
    void Terminate() override { m_next = m_count; }
    bool IsTerminated() const override { return m_next >= m_count; }
    void ReleaseInternalData() override {}

private:
    const std::vector<boost::intrusive_ptr<Korvel::Proc::DataVideoFF>>& m_frames;
    const int m_fps;
    const long m_count;
    const bool m_paced;
    long m_next = 0;
    std::chrono::steady_clock::time_point m_start;
};

// Process time of the engine's encoder, made by the program's encoder factory, on `frames`.
double EncodingCpuSeconds(const std::vector<boost::intrusive_ptr<Korvel::Proc::DataVideoFF>>& frames, int fps,
                          bool paced)
{
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> stream(new FramesInMemory(frames, fps, paced));
    Korvel::Rv::EncoderFactory factory;
    auto encoder = factory.CreateVideoEncoder(stream, *BenchCodecSettings());
    const auto output = encoder->GetOutputStream();
    // Read after the encoder is made, so its creation is left out. Process time does not grow
    // while a paced read sleeps, which lets the paced and flat-out figures be compared.
    const double before = ProcessCpuSeconds();
    while (output->Read())
    {
    }
    return ProcessCpuSeconds() - before;
}
}

Floor MeasureFloor(const Options& options, long frames, long places)
{
    Floor floor;
    QProcess child;
    // These become argv[1] to argv[6] of the child. The last is the larger count: 300 frames and
    // 310 places ask for 310 pictures.
    child.start(QCoreApplication::applicationFilePath(),
                {"--floor", QString::number(options.fps), QString::number(frames),
                 QString::number(options.size.width()), QString::number(options.size.height()),
                 QString::number(std::max(frames, places))});
    // Ten minutes, in milliseconds, for the grabbing and all three encodings.
    child.waitForFinished(600000);
    double maxRssMb = 0.0;
    Result& ruled = floor.underEngineRule;
    // Anything short of all eight figures, such as the empty output of a child that gave up,
    // yields a default Floor and no half-filled one.
    if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %lf %lf %ld %ld %lf %lf",
                    &floor.paced.cpuSeconds, &floor.flatOut.cpuSeconds, &maxRssMb, &ruled.cpuSeconds, &ruled.frames,
                    &ruled.settledFrames, &ruled.duration, &ruled.firstFrameMs)
        != 8)
        return Floor{};
    // One process made all three runs, so they share a single memory figure.
    ruled.maxRssMb = maxRssMb;
    for (Result* result : {&floor.paced, &floor.flatOut})
    {
        result->frames = frames;
        // These runs encode every picture, so the length follows from the count: 300 frames at 30
        // fps are 10 s. The third run brings its own count and duration.
        result->duration = static_cast<double>(frames) / options.fps;
        result->maxRssMb = maxRssMb;
    }
    return floor;
}

int RunFloorChild(int argc, char** argv)
{
    // Program name, "--floor" and five numbers make seven.
    if (argc < 7)
        return 2;
    QCoreApplication app(argc, argv);
    const int fps = std::atoi(argv[2]);
    const long count = std::atol(argv[3]);
    const int width = std::atoi(argv[4]);
    const int height = std::atoi(argv[5]);
    // Never below `count`, so the first `count` pictures taken further down always exist.
    const long places = std::max(count, std::atol(argv[6]));
    const auto pictures = GrabScreenPictures(width, height, fps, places);
    if (static_cast<long>(pictures.size()) < places || count <= 0 || fps <= 0)
        return 1;
    // Copies the pointers, not the pictures, so the shorter list costs little memory.
    const std::vector<boost::intrusive_ptr<Korvel::Proc::DataVideoFF>> frames(pictures.begin(),
                                                                              pictures.begin() + count);

    // The parent's initialisation does not carry over to this process.
    StartMediaCoreLikeTheProgram();
    const double paced = EncodingCpuSeconds(frames, fps, true);
    const double flatOut = EncodingCpuSeconds(frames, fps, false);
    const Result ruled = EncodeUnderEngineRule(pictures, fps);
    std::printf("%.3f %.3f %.1f %.3f %ld %ld %.6f %.1f\n", paced, flatOut, ProcessMaxRssMb(), ruled.cpuSeconds,
                ruled.frames, ruled.settledFrames, ruled.duration, ruled.firstFrameMs);
    return 0;
}
}
