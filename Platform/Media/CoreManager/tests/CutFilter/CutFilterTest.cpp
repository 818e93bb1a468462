// The cut settings (kept spans, time mapping) and the cut filter over video and audio streams.

#include "TestStreams.h"

#include <Korvel/ClientAPI/OpenStreamRaw.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/ProcException.h>
#include <Korvel/Proc/SettingsFilterCutController.h>
#include <Korvel/Proc/SettingsFilterFrameRate.h>

#include <Lumetra/Testing/MediaFixtures.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <typeinfo>

using namespace Korvel;
using Proc::SettingsFilterCutController;
using Spans = std::vector<std::pair<long long, long long>>;

namespace
{
constexpr long long SECOND = 1000000;
constexpr long long END = SettingsFilterCutController::END_OF_ANY_RECORDING;
constexpr int FPS = 30;

boost::intrusive_ptr<Proc::ICutFilter> CutFilter(const SettingsFilterCutController& settings)
{
    auto& core = Core::CoreManager::Instance();
    return core.GetFilterFactory()->CreateCutFilter(core.GetCodecFactory(), settings, Proc::ImplNames::KORVEL);
}

// `count` frames at 30 fps whose colour carries their index (red low byte, green high byte);
// durations unset unless `withDurations`.
boost::intrusive_ptr<Proc::IStreamVideo> IndexedFrames(int count, bool withDurations)
{
    std::vector<boost::intrusive_ptr<Proc::IDataVideo>> frames;
    for (int i = 0; i < count; ++i)
    {
        auto frame = Testing::SolidFrame(PIX_FMT_BGRA, 16, 16, static_cast<std::uint8_t>(i % 256),
                                         static_cast<std::uint8_t>(i / 256), 0, 255, std::llround(i * 1e6 / FPS));
        frame->SetDuration(withDurations ? std::llround((i + 1) * 1e6 / FPS) - std::llround(i * 1e6 / FPS) : 0);
        frames.push_back(frame);
    }
    auto format = Conf::IFormatCodecVideo::Create();
    format->InitByPixelAspect(16, 16, 1, 1);
    format->SetFrameRate(FPS, 1);
    format->SetPixelFormat(PIX_FMT_BGRA);
    return new Testing::FrameListStream(frames, format);
}

int IndexOf(const Proc::IDataVideo& frame)
{
    const auto pixel = Testing::PixelAt(frame, 0, 0); // B, G, R, A
    return pixel[2] + 256 * pixel[1];
}

struct CutFrame
{
    int index;
    std::int64_t timeStamp;
    std::int64_t duration;
};

std::vector<CutFrame> ReadAll(const boost::intrusive_ptr<Proc::IStreamVideo>& stream)
{
    std::vector<CutFrame> frames;
    while (auto frame = stream->Read())
        frames.push_back({IndexOf(*frame), frame->GetTimeStamp(), frame->GetDuration()});
    return frames;
}

// Ten seconds of 1280x720 at 30 fps whose pictures show their frame number as ten blocks of 128
// pixels across (bit 0 on the left; white = 1), and a 440 Hz tone at 48 kHz; H.264 and AAC in MP4.
std::string IndexedClip()
{
    const std::string path = MediaFixtures::Folder() + "/indexed.mp4";
    if (std::ifstream(path).good())
        return path;
    const bool made = MediaFixtures::RunFfmpeg(
        {"-f", "lavfi", "-i",
         "color=c=black:s=160x90:r=30:d=10,format=gray,geq=lum='if(bitand(N\\,pow(2\\,floor(X/16)))\\,235\\,16)'",
         "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=10", "-vf",
         "scale=1280:720:flags=neighbor,format=yuv420p", "-c:v", "libx264", "-preset", "ultrafast", "-g", "30", "-c:a",
         "aac", "-shortest"},
        path);
    return made ? path : std::string();
}

int PaintedIndex(const Proc::IDataVideo& frame)
{
    const auto luma = frame.GetPlane(0);
    int index = 0;
    for (int bit = 0; bit < 10; ++bit)
        if (luma.GetRow(360)[64 + 128 * bit] > 128)
            index |= 1 << bit;
    return index;
}

std::int16_t ToneSample(long long n)
{
    return static_cast<std::int16_t>(std::lround(16383.0 * std::sin(2 * M_PI * 440.0 * static_cast<double>(n) / 44100)));
}
}

TEST(CutFilterSettings, SpansAreSortedMergedAndClamped)
{
    struct Case
    {
        const char* name;
        Spans given;
        Spans kept;
    };
    const Case cases[] = {
        {"in order", {{0, 2 * SECOND}, {5 * SECOND, END}}, {{0, 2 * SECOND}, {5 * SECOND, END}}},
        {"unsorted", {{5 * SECOND, END}, {0, 2 * SECOND}}, {{0, 2 * SECOND}, {5 * SECOND, END}}},
        {"overlapping", {{0, 3 * SECOND}, {2 * SECOND, 5 * SECOND}, {1, 2}}, {{0, 5 * SECOND}}},
        {"touching", {{2 * SECOND, 4 * SECOND}, {0, 2 * SECOND}}, {{0, 4 * SECOND}}},
        {"negative", {{-5 * SECOND, 2 * SECOND}, {-3, -1}}, {{0, 2 * SECOND}}},
        {"past the end", {{SECOND, std::numeric_limits<long long>::max()}}, {{SECOND, END}}},
        {"reversed and empty", {{4 * SECOND, 2 * SECOND}, {3 * SECOND, 3 * SECOND}}, {}},
        {"none", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto settings = SettingsFilterCutController::FromKeptSpans(c.given);
        EXPECT_EQ(settings.GetKeptSpans(), c.kept);
        EXPECT_EQ(settings.KeepsAnything(), !c.kept.empty());
        // The list is a partition of the whole time line: kept and removed spans alternate.
        long long covered = 0;
        for (const auto& interval : settings.GetIntervals())
        {
            EXPECT_EQ(interval.start, covered);
            covered = interval.end;
        }
        EXPECT_EQ(covered, END);
    }
    // Spans beyond a short source keep nothing of it.
    EXPECT_FALSE(SettingsFilterCutController::FromKeptSpans({{20 * SECOND, 30 * SECOND}}).KeepsAnything(10 * SECOND));
    EXPECT_EQ(SettingsFilterCutController::FromKeptSpans({{0, 2 * SECOND}, {5 * SECOND, END}}).GetKeptDuration(10 * SECOND),
              7 * SECOND);
}

// The editor's use: everything kept, then removals in result time mapped to the source.
TEST(CutFilterSettings, RemovalsAndTimeMapping)
{
    SettingsFilterCutController initial;
    EXPECT_TRUE(initial.GetKeptSpans().empty());
    ASSERT_EQ(initial.GetIntervals().size(), 1u);
    EXPECT_EQ(initial.GetIntervals().front().priority, std::numeric_limits<long long>::min());
    EXPECT_TRUE(initial.GetIntervals().front().removed);
    EXPECT_EQ(initial.GetMark(), -1);

    SettingsFilterCutController settings(0, END, 0, false);
    EXPECT_EQ(settings.GetKeptSpans(), (Spans{{0, END}}));
    settings.AddInterval(settings.Result2Source(2 * SECOND), settings.Result2Source(5 * SECOND), 0, true);
    EXPECT_EQ(settings.GetKeptSpans(), (Spans{{0, 2 * SECOND}, {5 * SECOND, END}}));
    // A second removal given in result time: result 3..4 s is source 6..7 s.
    settings.AddInterval(settings.Result2Source(3 * SECOND), settings.Result2Source(4 * SECOND), 0, true);
    EXPECT_EQ(settings.GetKeptSpans(), (Spans{{0, 2 * SECOND}, {5 * SECOND, 6 * SECOND}, {7 * SECOND, END}}));

    EXPECT_EQ(settings.Result2Source(-1), 0);
    EXPECT_EQ(settings.Result2Source(SECOND), SECOND);
    EXPECT_EQ(settings.Result2Source(2 * SECOND), 5 * SECOND);
    EXPECT_EQ(settings.Result2Source(3 * SECOND), 7 * SECOND);
    EXPECT_EQ(settings.Result2Source(END), END);
    EXPECT_EQ(settings.Source2Result(5 * SECOND + 10), 2 * SECOND + 10);
    EXPECT_EQ(settings.Source2Result(3 * SECOND), 2 * SECOND) << "a removed moment maps to the join";

    // Copies compare equal; another class is a bad cast.
    const auto clone = settings.Clone();
    EXPECT_TRUE(clone->IsEqualTo(settings));
    EXPECT_FALSE(initial.IsEqualTo(settings));
    EXPECT_THROW(settings.IsEqualTo(Proc::SettingsFilterFrameRate()), std::bad_cast);
    EXPECT_EQ(clone->GetClassId(), SettingsFilterCutController::CLASS_ID);
}

// Frames of the removed spans go, the frames on both sides of a join follow each other without a
// gap; with and without frame durations (the latter are measured from the next frame).
TEST(CutFilter, VideoKeepsWholeFramesAndClosesTheTimeLine)
{
    for (bool withDurations : {true, false})
    {
        SCOPED_TRACE(withDurations ? "durations" : "no durations");
        auto cut = CutFilter(SettingsFilterCutController::FromKeptSpans({{0, 2 * SECOND}, {5 * SECOND, END}}));
        const auto frames = ReadAll(cut->WrapVideo(IndexedFrames(10 * FPS, withDurations)));
        ASSERT_EQ(frames.size(), 7u * FPS);
        EXPECT_EQ(frames[59].index, 59);
        EXPECT_EQ(frames[60].index, 150);
        EXPECT_EQ(frames[60].timeStamp, 2 * SECOND);
        for (std::size_t i = 1; i < frames.size(); ++i)
            ASSERT_EQ(frames[i].timeStamp, frames[i - 1].timeStamp + frames[i - 1].duration) << "frame " << i;
        const std::int64_t length = frames.back().timeStamp + frames.back().duration;
        EXPECT_NEAR(static_cast<double>(length), 7.0 * SECOND, SECOND / FPS);
    }
}

// A span edge inside a frame keeps the frame shown there when at least half of it is kept,
// shortened to the kept part; a sliver of a frame is left out.
TEST(CutFilter, VideoCutInsideFrames)
{
    const auto at = [](double frame) { return std::llround(frame * SECOND / FPS); };
    // Half of frame 10 kept; the second span starts 8 µs before frame 25, inside frame 24.
    auto cut = CutFilter(SettingsFilterCutController::FromKeptSpans({{at(10.5), at(20)}, {at(25) - 8, at(26)}}));
    const auto frames = ReadAll(cut->WrapVideo(IndexedFrames(FPS, true)));
    ASSERT_EQ(frames.size(), 11u);
    EXPECT_EQ(frames.front().index, 10);
    EXPECT_EQ(frames.front().timeStamp, 0);
    EXPECT_EQ(frames.front().duration, at(11) - at(10.5));
    EXPECT_EQ(frames[9].index, 19);
    EXPECT_EQ(frames.back().index, 25);
    EXPECT_EQ(frames.back().timeStamp, at(20) - at(10.5) + 8) << "the sliver of frame 24 is time without a new frame";
}

TEST(CutFilter, AudioDropsTheRemovedSamplesExactly)
{
    struct Case
    {
        const char* name;
        Spans kept;
    };
    const Case cases[] = {
        {"on packet edges", {{0, 2 * SECOND}, {5 * SECOND, END}}},
        {"inside packets", {{123457, 2 * SECOND + 5}, {5 * SECOND - 999, 6 * SECOND + 17}, {8 * SECOND + 3, 8 * SECOND + 4}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Testing::ToneAudioStream::Options tone;
        tone.duration = 10 * SECOND;
        tone.packetSamples = 1000;
        auto cut = CutFilter(SettingsFilterCutController::FromKeptSpans(c.kept));
        auto audio = cut->WrapAudio(new Testing::ToneAudioStream(tone));

        std::vector<std::int16_t> samples; // first channel
        std::int64_t expectedTime = 0;
        while (auto packet = audio->Read())
        {
            // A join inside a sample moves the stamps by less than a sample.
            EXPECT_NEAR(static_cast<double>(packet->GetTimeStamp()), static_cast<double>(expectedTime), 1e6 / 44100);
            expectedTime = packet->GetTimeStamp() + packet->GetDuration();
            const auto* data = reinterpret_cast<const std::int16_t*>(packet->GetData());
            for (std::uint32_t i = 0; i < packet->GetSamplesCount(); ++i)
                samples.push_back(data[2 * i]);
        }
        // The expected samples: every source sample whose time lies in a kept span.
        std::vector<std::int16_t> expected;
        for (long long n = 0; n < 10 * 44100; ++n)
        {
            const double time = n * 1e6 / 44100;
            for (const auto& [start, end] : c.kept)
                if (time >= start - 0.5e6 / 44100 && time < end - 0.5e6 / 44100)
                    expected.push_back(ToneSample(n));
        }
        ASSERT_EQ(samples.size(), expected.size());
        EXPECT_TRUE(samples == expected);
    }
}

// Reading stops once the source is past the last kept span: a short excerpt of a long recording
// does not decode the rest of it.
TEST(CutFilter, StopsReadingAfterTheLastKeptSpan)
{
    auto source = IndexedFrames(10 * FPS, true);
    auto cut = CutFilter(SettingsFilterCutController::FromKeptSpans({{0, SECOND}}));
    EXPECT_EQ(ReadAll(cut->WrapVideo(source)).size(), static_cast<std::size_t>(FPS));
    auto next = source->Read();
    ASSERT_TRUE(next);
    EXPECT_LE(IndexOf(*next), FPS + 2);
}

TEST(CutFilter, FactoryAndEmptyInputs)
{
    auto& core = Core::CoreManager::Instance();
    const auto settings = SettingsFilterCutController::FromKeptSpans({{0, SECOND}});
    EXPECT_THROW(core.GetFilterFactory()->CreateCutFilter(core.GetCodecFactory(), settings, "NO_SUCH_IMPL"),
                 Proc::ProcException);
    auto cut = CutFilter(settings);
    EXPECT_EQ(cut->WrapVideo(nullptr), nullptr);
    EXPECT_EQ(cut->WrapAudio(nullptr), nullptr);
    // Nothing kept: the streams end at once.
    auto nothing = CutFilter(SettingsFilterCutController());
    EXPECT_EQ(nothing->WrapVideo(IndexedFrames(FPS, true))->Read(), nullptr);
}

// A real recording decoded from a file: the join shows frames 59 and 150, the result lasts 7 s,
// and the sound keeps 7 s of samples with continuous stamps.
TEST(CutFilter, DecodedClipKeepsTheFramesAroundTheJoin)
{
    const std::string clip = IndexedClip();
    ASSERT_FALSE(clip.empty());
    auto& core = Core::CoreManager::Instance();
    auto cut = CutFilter(SettingsFilterCutController::FromKeptSpans({{5 * SECOND, END}, {0, 2 * SECOND}}));

    auto video = cut->WrapVideo(core.GetCodecFactory()->CreateVideoDecoder(ClientAPI::OpenStreamRaw(ioPath(clip), MEDIA_TYPE_VIDEO)));
    std::vector<int> indices;
    std::vector<std::int64_t> stamps;
    std::int64_t end = 0;
    while (auto frame = video->Read())
    {
        indices.push_back(PaintedIndex(*frame));
        stamps.push_back(frame->GetTimeStamp());
        end = frame->GetTimeStamp() + frame->GetDuration();
    }
    ASSERT_EQ(indices.size(), 7u * FPS);
    EXPECT_EQ(indices[0], 0);
    EXPECT_EQ(indices[59], 59);
    EXPECT_EQ(indices[60], 150);
    EXPECT_EQ(indices.back(), 299);
    EXPECT_NEAR(static_cast<double>(stamps[60]), 2.0 * SECOND, 1000);
    EXPECT_NEAR(static_cast<double>(end), 7.0 * SECOND, SECOND / FPS);

    auto audio = cut->WrapAudio(core.GetCodecFactory()->CreateAudioDecoder(ClientAPI::OpenStreamRaw(ioPath(clip), MEDIA_TYPE_AUDIO)));
    std::int64_t samples = 0;
    std::int64_t expected = 0;
    while (auto packet = audio->Read())
    {
        EXPECT_NEAR(static_cast<double>(packet->GetTimeStamp()), static_cast<double>(expected), 1e6 / 48000);
        expected = packet->GetTimeStamp() + packet->GetDuration();
        samples += packet->GetSamplesCount();
    }
    EXPECT_NEAR(static_cast<double>(samples), 7.0 * 48000, 1024) << "an AAC frame either way";
}

// The player seeks the cut streams in result time: 2.5 s of the result is 5.5 s of the source.
TEST(CutFilter, SeeksInResultTime)
{
    const std::string clip = IndexedClip();
    ASSERT_FALSE(clip.empty());
    auto& core = Core::CoreManager::Instance();
    auto cut = CutFilter(SettingsFilterCutController::FromKeptSpans({{0, 2 * SECOND}, {5 * SECOND, END}}));
    auto video = cut->WrapVideo(core.GetCodecFactory()->CreateVideoDecoder(ClientAPI::OpenStreamRaw(ioPath(clip), MEDIA_TYPE_VIDEO)));
    EXPECT_NEAR(static_cast<double>(video->GetDuration()), 7.0 * SECOND, SECOND / FPS);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(video->Read());

    ASSERT_TRUE(video->RequestSeek(2500000, nullptr));
    video->DoSeek();
    ASSERT_TRUE(video->GetSeekResult());
    auto frame = video->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(PaintedIndex(*frame), 165);
    EXPECT_NEAR(static_cast<double>(frame->GetTimeStamp()), 2500000.0, 1000);
}
