// Velocopy: an export that copies the recording's packets and encodes again only the pictures from
// a cut to the next key frame.

#include "CopyScan.h"
#include "CopySourceCache.h"
#include "CopyTestSupport.h"
#include "ReencodedRun.h"

#include <Korvel/Proc/DataPacketFF.h>
#include <Korvel/Proc/FFmpeg.h>

#include <Korvel/Core/DataInputFF.h>
#include <Korvel/Proc/IParser.h>
#include <Korvel/Proc/SettingsParser.h>

#include <cmath>
#include <map>
#include <tuple>

namespace
{
using namespace ConverterTesting;
using Korvel::Rv::Converting::CopyScan;

struct Packet
{
    std::int64_t pts;
    std::vector<std::uint8_t> bytes;
};

// The video packets of a file, by our own demuxer.
std::vector<Packet> VideoPackets(const std::string& file)
{
    const auto parser = Korvel::Core::CoreManager::Instance().GetParserFactory()->CreateParser(
        Korvel::Core::DataInputFF::Create(Korvel::ioPath(file)), Korvel::Proc::SettingsParser());
    int video = -1;
    for (unsigned i = 0; i < parser->GetStreamCount() && video < 0; ++i)
        if (parser->GetStreamFormat(i)->GetMediaType() == Korvel::MEDIA_TYPE_VIDEO)
            video = static_cast<int>(i);
    std::vector<Packet> packets;
    while (const auto packet = parser->ReadPacket())
        if (packet->GetStreamIndex() == video)
            packets.push_back({packet->GetPts(), {packet->GetData(), packet->GetData() + packet->GetSize()}});
    return packets;
}

// ffmpeg's complaints while decoding the whole file; empty for a clean file.
std::string DecodeErrors(const std::string& file)
{
    QProcess decode;
    decode.start("ffmpeg", {"-v", "error", "-i", QString::fromStdString(file), "-f", "null", "-"});
    decode.waitForFinished(120000);
    const QString errors = QString::fromUtf8(decode.readAllStandardError()).trimmed();
    return decode.exitCode() == 0 ? errors.toStdString() : "exit " + std::to_string(decode.exitCode()) + ": " + errors.toStdString();
}

// The end of the last packet of one stream, in seconds (ffprobe).
double StreamEnd(const std::string& file, const QString& selector)
{
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-select_streams", selector, "-show_entries", "packet=pts_time,duration_time",
                            "-of", "csv=p=0", QString::fromStdString(file)});
    probe.waitForFinished(60000);
    double end = 0;
    for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
    {
        const QStringList values = line.split(',');
        if (values.size() >= 2)
            end = std::max(end, values[0].toDouble() + values[1].toDouble());
    }
    return end;
}

// How many picture packets of `target`, the trim {(0, 2 s), (5.5 s, end)} of `source`, are the
// source's own bytes: every packet outside the run encoded again (output 2 s to 2.5 s) must be
// one; a packet that differs or has no source packet at its time fails the test.
int CopiedPackets(const std::string& source, const std::string& target)
{
    std::map<std::int64_t, Packet> byTime;
    for (Packet& packet : VideoPackets(source))
        byTime[packet.pts] = std::move(packet);
    int copied = 0;
    for (const Packet& packet : VideoPackets(target))
    {
        if (packet.pts >= 2 * S && packet.pts < 2 * S + S / 2 - 2000)
            continue;
        const std::int64_t sourceTime = packet.pts < 2 * S ? packet.pts : packet.pts + 3 * S + S / 2;
        const auto near = byTime.lower_bound(sourceTime - 2000);
        if (near == byTime.end() || std::llabs(near->first - sourceTime) >= 2000)
        {
            ADD_FAILURE() << "no source packet for the packet at " << packet.pts;
            return -1;
        }
        EXPECT_TRUE(near->second.bytes == packet.bytes) << "packet at " << packet.pts << " differs from the source's";
        ++copied;
    }
    return copied;
}

// The longest stretch (s) by which a packet in `file` runs ahead of the last packet of the other
// stream before it, in file order: players and probes read a file front to back and expect its
// picture and sound side by side.
double LongestInterleaveGap(const std::string& file)
{
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-show_entries", "packet=stream_index,pts_time", "-of", "csv=p=0",
                            QString::fromStdString(file)});
    probe.waitForFinished(60000);
    std::map<int, double> last;
    double gap = 0;
    for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
    {
        const QStringList values = line.split(',');
        if (values.size() < 2)
            continue;
        const int stream = values[0].toInt();
        const double time = values[1].toDouble();
        for (const auto& [other, otherTime] : last)
            if (other != stream)
                gap = std::max(gap, time - otherTime);
        last[stream] = time;
    }
    return gap;
}

class VelocopyTest : public ConverterTest
{
protected:
    void SetUp() override
    {
        ConverterTest::SetUp();
        m_recording = KeyEverySecondSource();
        ASSERT_FALSE(m_recording.empty()) << "ffmpeg could not make the source";
    }

    // Converts and returns the acceleration the engine named right after Start; `atEnd` receives
    // the one it names once the job has ended.
    int ConvertTelling(const Korvel::Rv::ConvertationContext& context, Recorder& recorder, int* atEnd = nullptr)
    {
        // As before the export dialog's Save: the copy check of the recording has answered, so
        // the way of the export is chosen at Start.
        Korvel::Rv::Converting::RequestCopySource(ProjectOf(context.source.utf8string())).wait();
        Korvel::Rv::ConverterController controller(Factory());
        controller.RegisterEventHandler(&recorder);
        controller.Start(context);
        const int acceleration = controller.GetAccelerationType();
        EXPECT_TRUE(SpinUntil([&] { return recorder.Ends() > 0; }, 600000)) << "no end within the time limit";
        SpinFor(50);
        controller.UnregisterEventHandler(&recorder);
        if (atEnd)
            *atEnd = controller.GetAccelerationType();
        return acceleration;
    }

    std::string m_recording;
};

TEST_F(VelocopyTest, CutsBetweenKeyFramesAreFrameExactAndEverythingElseIsCopied)
{
    const std::string target = Target("trimmed.mkv");
    Recorder recorder;
    const int acceleration =
        ConvertTelling(VideoRequest(m_recording, target, "mkv_h_264", {{0, 2 * S}, {5 * S + S / 2, 10 * S}}), recorder);
    ASSERT_FALSE(recorder.error) << recorder.error->GetDescription();
    ASSERT_EQ(recorder.stopReason, Korvel::Rv::IConverterObserver::Finished);
    EXPECT_EQ(acceleration, 1);

    EXPECT_NEAR(std::stod(Probe(target, "format=duration")), 6.5, kFrame + 1e-3);
    EXPECT_NEAR(StreamEnd(target, "a:0"), 6.5, kFrame);
    EXPECT_NEAR(StreamEnd(target, "v:0"), 6.5, kFrame);
    EXPECT_EQ(Probe(target, "stream=nb_read_frames", "v:0"), "195");
    EXPECT_EQ(PaintedIndex(target, 59), 59);
    EXPECT_EQ(PaintedIndex(target, 60), 165) << "the picture after the join is the cut's, not a key frame's";
    EXPECT_EQ(PaintedIndex(target, 75), 180);
    EXPECT_EQ(DecodeErrors(target), "");

    // Outside the encoded run 165..179 (output 2 s to 2.5 s) every packet is the source's own.
    EXPECT_EQ(CopiedPackets(m_recording, target), 180);
}

TEST_F(VelocopyTest, ForbiddenCopyEncodesTheWholeExport)
{
    const std::string target = Target("encoded.mkv");
    auto request = VideoRequest(m_recording, target, "mkv_h_264", {{0, 2 * S}, {5 * S + S / 2, 10 * S}});
    request.video->velocopyDisabled = true;
    Recorder recorder;
    EXPECT_EQ(ConvertTelling(request, recorder), 0);
    ASSERT_EQ(recorder.stopReason, Korvel::Rv::IConverterObserver::Finished);
    EXPECT_EQ(PaintedIndex(target, 60), 165);
}

// The first kept span begins between key frames, so the copy starts with pictures encoded again:
// the sound must not be written ahead of them, or a player (and ffprobe, which then cannot tell
// the stream's profile) meets seconds of sound before the first picture.
TEST_F(VelocopyTest, CutBeforeTheFirstKeyFrameKeepsPictureAndSoundInterleaved)
{
    const std::string target = Target("trimmed.mkv");
    Recorder recorder;
    const int acceleration =
        ConvertTelling(VideoRequest(m_recording, target, "mkv_h_264", {{S / 2, 2 * S}, {5 * S + S / 2, 10 * S}}), recorder);
    ASSERT_FALSE(recorder.error) << recorder.error->GetDescription();
    ASSERT_EQ(recorder.stopReason, Korvel::Rv::IConverterObserver::Finished);
    EXPECT_EQ(acceleration, 1);

    EXPECT_LT(LongestInterleaveGap(target), 0.5);
    EXPECT_EQ(Probe(target, "stream=profile", "v:0"), Probe(m_recording, "stream=profile", "v:0"));
    EXPECT_EQ(Probe(target, "stream=pix_fmt", "v:0"), "yuv420p");
    EXPECT_EQ(PaintedIndex(target, 0), 15);
    EXPECT_EQ(PaintedIndex(target, 45), 165);
    EXPECT_EQ(DecodeErrors(target), "");
}

// The trim of the H.264 test above on a VP8 recording: the run is encoded again by libvpx, which
// needs no stream header of the source's.
TEST_F(VelocopyTest, Vp8RecordingIsCopiedWithFrameExactCuts)
{
    if (!HasEncoder("vp8"))
        GTEST_SKIP() << "no VP8 encoder";
    const std::string source = KeyEverySecondVp8Source();
    ASSERT_FALSE(source.empty()) << "ffmpeg could not make the VP8 source";
    const std::string target = Target("trimmed.webm");
    Recorder recorder;
    int atEnd = -1;
    const int acceleration = ConvertTelling(
        VideoRequest(source, target, "webm_vp8", {{0, 2 * S}, {5 * S + S / 2, 10 * S}}), recorder, &atEnd);
    ASSERT_FALSE(recorder.error) << recorder.error->GetDescription();
    ASSERT_EQ(recorder.stopReason, Korvel::Rv::IConverterObserver::Finished);
    EXPECT_EQ(acceleration, 1);
    EXPECT_EQ(atEnd, 1) << "the recording was encoded instead of copied";

    EXPECT_EQ(Probe(target, "stream=codec_name", "v:0"), "vp8");
    EXPECT_NEAR(StreamEnd(target, "v:0"), 6.5, kFrame);
    EXPECT_NEAR(StreamEnd(target, "a:0"), 6.5, 2 * kFrame) << "Vorbis packets are longer than AAC's";
    EXPECT_EQ(Probe(target, "stream=nb_read_frames", "v:0"), "195");
    EXPECT_EQ(PaintedIndex(target, 59), 59);
    EXPECT_EQ(PaintedIndex(target, 60), 165);
    EXPECT_EQ(PaintedIndex(target, 75), 180);
    EXPECT_EQ(DecodeErrors(target), "");
    EXPECT_EQ(CopiedPackets(source, target), 180);
}

// A recording whose packets carry no time stamps cannot be copied (the copy could not place its
// pictures): the export encodes it, and the acceleration drops to 0.
TEST_F(VelocopyTest, RecordingWithoutTimeStampsIsEncodedNotCopied)
{
    const std::string source = BareH264Source();
    ASSERT_FALSE(source.empty()) << "ffmpeg could not make the bare H.264 source";
    ASSERT_EQ(Probe(source, "packet=pts_time", "v:0"), "N/A") << "the source has time stamps";
    const std::string target = Target("trimmed.mkv");
    Recorder recorder;
    int atEnd = -1;
    // Without time stamps the recording has no known length either, so no cuts are asked for.
    const int acceleration = ConvertTelling(VideoRequest(source, target, "mkv_h_264"), recorder, &atEnd);
    ASSERT_FALSE(recorder.error) << recorder.error->GetDescription();
    ASSERT_EQ(recorder.stopReason, Korvel::Rv::IConverterObserver::Finished);
    EXPECT_EQ(acceleration, 1) << "the copy is offered for this source and given up once its packets are seen";
    EXPECT_EQ(atEnd, 0);
    EXPECT_EQ(DecodeErrors(target), "");
    EXPECT_EQ(Probe(target, "stream=nb_read_frames", "v:0"), "300");
    EXPECT_EQ(PaintedIndex(target, 0), 0);
    EXPECT_EQ(PaintedIndex(target, 165), 165);
}

TEST(VelocopyScanTest, PacketsWithoutKeyFlagsOrTimesOrInOrderAreNotCopied)
{
    constexpr std::int64_t NONE = Korvel::Proc::NO_TIME_STAMP;
    constexpr int V = 0;
    constexpr int A = 1;
    struct Case
    {
        const char* name;
        std::vector<Korvel::Rv::Converting::PacketStamp> packets;
        bool copyable;
    };
    const Case cases[] = {
        {"key frame, then pictures in order, sound with times", {{V, 0, 0, true}, {A, 0, 0, false}, {V, 33, 33, false}}, true},
        {"no key frame flag on the first picture", {{V, 0, 0, false}, {V, 33, 33, true}}, false},
        {"a picture without presentation time", {{V, 0, 0, true}, {V, NONE, 33, false}}, false},
        {"a picture without decoding time", {{V, 0, 0, true}, {V, 33, NONE, false}}, false},
        {"reordered pictures (B-frames)", {{V, 0, 0, true}, {V, 66, 33, false}, {V, 33, 66, false}}, false},
        {"sound without time", {{V, 0, 0, true}, {A, NONE, NONE, false}}, false},
        {"no picture at all", {{A, 0, 0, false}}, false},
        {"another stream's packets do not count", {{2, NONE, NONE, false}, {V, 0, 0, true}}, true},
    };
    for (const Case& c : cases)
    {
        CopyScan scan(V, A);
        for (const auto& packet : c.packets)
            scan.Add(packet);
        EXPECT_EQ(scan.IsCopyable(), c.copyable) << c.name;
    }
}
}

namespace
{
using Korvel::Rv::Converting::PacketList;
using Korvel::Rv::Converting::RunGatherer;

// A picture packet at `time` (frames of 100 µs), a key frame when `key`.
boost::intrusive_ptr<Korvel::Proc::IDataPacket> Picture(std::int64_t time, bool key)
{
    const std::uint8_t byte = 0;
    const auto packet = Korvel::Proc::DataPacketFF::Create(&byte, 1);
    packet->SetPts(time * 100);
    packet->SetDts(time * 100);
    if (key)
        packet->GetAVPacket()->flags |= AV_PKT_FLAG_KEY;
    return packet;
}

TEST(VelocopyRunsTest, SpansBeginningBetweenKeyFramesGetTheirPicturesFromTheKeyFrameBeforeToTheNextOne)
{
    // Pictures 0..19 at 100 µs each, key frames at 0, 5, 10 and 15. A run: its span, its first and
    // last picture and the picture (time / 100) where it ends.
    struct Run
    {
        std::size_t span;
        std::int64_t first;
        std::int64_t last;
        std::int64_t end;
        bool operator==(const Run& o) const
        {
            return std::tie(span, first, last, end) == std::tie(o.span, o.first, o.last, o.end);
        }
    };
    struct Case
    {
        const char* name;
        std::vector<Korvel::Rv::Converting::Span> spans; // µs
        std::vector<Run> runs;
    };
    const Case cases[] = {
        {"a span on a key frame needs no run", {{500, 1200}}, {}},
        {"a span between key frames: from the key frame before to the next", {{700, 1400}}, {{0, 5, 9, 10}}},
        {"a span ending before the next key frame: to its end", {{600, 800}}, {{0, 5, 7, 8}}},
        {"two spans between the same key frames", {{100, 200}, {300, 1200}}, {{0, 0, 1, 2}, {1, 0, 4, 5}}},
        {"a span after the last key frame, to the end of the input", {{1700, 3000}}, {{0, 15, 19, 30}}},
        {"a span holding no picture", {{720, 780}}, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<Run> runs;
        RunGatherer gatherer(c.spans, [&](std::size_t span, PacketList packets, std::int64_t end) {
            runs.push_back({span, packets.front()->GetPts() / 100, packets.back()->GetPts() / 100, end / 100});
        });
        for (std::int64_t time = 0; time < 20; ++time)
            gatherer.AddPicture(Picture(time, time % 5 == 0));
        gatherer.Finish();
        EXPECT_TRUE(runs == c.runs) << c.name;
    }
}
}
