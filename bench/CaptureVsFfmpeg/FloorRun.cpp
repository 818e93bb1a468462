#include "FloorRun.h"

#include "EngineRun.h"

#include "Capture/Graph/EncoderFactory.h"
#include "Korvel/Conf/IFormatCodecVideo.h"
#include "Korvel/Proc/DataVideoFF.h"
#include "Korvel/Proc/IStreamVideo.h"
#include "Korvel/RefCount.h"

#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Bench
{
namespace
{
// At most this many distinct pictures are held; longer runs cycle through them.
constexpr long kMaxHeldFrames = 48;

// Frames already in the encoder's format, handed out `count` times in a cycle on the frame grid.
class FramesInMemory : public Korvel::RefCounted<Korvel::Proc::IStreamVideo>
{
public:
    FramesInMemory(std::vector<boost::intrusive_ptr<Korvel::Proc::DataVideoFF>> frames, int fps, long count)
        : m_frames(std::move(frames)), m_fps(fps), m_count(count)
    {
    }
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override
    {
        if (m_next >= m_count || m_frames.empty())
            return nullptr;
        const auto& held = m_frames[static_cast<std::size_t>(m_next % static_cast<long>(m_frames.size()))];
        auto frame = Korvel::Proc::DataVideoFF::Wrap(*held->GetAVFrame(), m_next * 1000000 / m_fps, 1000000 / m_fps);
        ++m_next;
        return frame;
    }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> GetFormatCodec() const override
    {
        auto format = Korvel::Conf::IFormatCodecVideo::Create();
        const Korvel::Conf::FrameInfo info = m_frames.front()->GetFrameInfo();
        format->InitByPixelAspect(info.width, info.height, 1, 1);
        format->SetFrameRate(m_fps, 1);
        format->SetPixelFormat(Korvel::PIX_FMT_YUV420P);
        return format;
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
    void Terminate() override { m_next = m_count; }
    bool IsTerminated() const override { return m_next >= m_count; }
    void ReleaseInternalData() override {}

private:
    std::vector<boost::intrusive_ptr<Korvel::Proc::DataVideoFF>> m_frames;
    const int m_fps;
    const long m_count;
    long m_next = 0;
};

// The first `limit` pictures of the recording as YUV 4:2:0, decoded by ffmpeg.
std::vector<boost::intrusive_ptr<Korvel::Proc::DataVideoFF>> DecodeFrames(const QString& path, int width, int height,
                                                                          long limit)
{
    QProcess decoder;
    decoder.start("ffmpeg", {"-nostdin", "-v", "error", "-i", path, "-frames:v", QString::number(limit), "-f",
                             "rawvideo", "-pix_fmt", "yuv420p", "-"});
    std::vector<boost::intrusive_ptr<Korvel::Proc::DataVideoFF>> frames;
    const std::size_t lumaBytes = static_cast<std::size_t>(width) * height;
    const std::size_t frameBytes = lumaBytes * 3 / 2;
    QByteArray pending;
    while (decoder.waitForReadyRead(30000) || decoder.bytesAvailable() > 0)
    {
        pending += decoder.readAll();
        while (static_cast<std::size_t>(pending.size()) >= frameBytes)
        {
            auto frame = Korvel::Proc::DataVideoFF::Create(Korvel::PIX_FMT_YUV420P,
                                                           Korvel::Conf::FrameInfo{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 1, 1});
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(pending.constData());
            const int widths[3] = {width, width / 2, width / 2};
            const int heights[3] = {height, height / 2, height / 2};
            for (unsigned plane = 0, offset = 0; plane < 3; ++plane)
            {
                auto view = frame->GetPlane(plane);
                for (int row = 0; row < heights[plane]; ++row, offset += widths[plane])
                    std::memcpy(view.GetRow(static_cast<std::uint32_t>(row)), bytes + offset, widths[plane]);
            }
            frames.push_back(frame);
            pending.remove(0, static_cast<int>(frameBytes));
        }
    }
    decoder.waitForFinished(30000);
    return frames;
}
}

Result MeasureFloor(const std::string& path, const Options& options, long frames)
{
    Result result;
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {"--floor", QString::fromStdString(path), QString::number(options.fps), QString::number(frames),
                 QString::number(options.size.width()), QString::number(options.size.height())});
    child.waitForFinished(600000);
    std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf", &result.cpuSeconds, &result.maxRssMb);
    result.frames = frames;
    result.duration = static_cast<double>(frames) / options.fps;
    return result;
}

int RunFloorChild(int argc, char** argv)
{
    if (argc < 7)
        return 2;
    QCoreApplication app(argc, argv);
    const int fps = std::atoi(argv[3]);
    const long count = std::atol(argv[4]);
    const int width = std::atoi(argv[5]);
    const int height = std::atoi(argv[6]);
    auto frames = DecodeFrames(QString::fromLocal8Bit(argv[2]), width, height, std::min(count, kMaxHeldFrames));
    if (frames.empty() || fps <= 0)
        return 1;

    StartMediaCoreLikeTheProgram();
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> stream(new FramesInMemory(std::move(frames), fps, count));
    Korvel::Rv::EncoderFactory factory;
    auto encoder = factory.CreateVideoEncoder(stream, *BenchCodecSettings());
    const auto output = encoder->GetOutputStream();
    const double before = ProcessCpuSeconds();
    while (output->Read())
    {
    }
    std::printf("%.3f %.1f\n", ProcessCpuSeconds() - before, ProcessMaxRssMb());
    return 0;
}
}
