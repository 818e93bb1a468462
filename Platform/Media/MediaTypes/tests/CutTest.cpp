/*
 * Checks how cutting time off the head, middle or tail changes audio, video and packet data. Audio
 * loses the samples themselves, so count, size, duration and time stamp are all compared; a video
 * frame or packet has its times adjusted and keeps its bytes. Times are in microseconds. The audio
 * table goes through Apply with a freshly built buffer per row, since a cut changes its object in
 * place.
 */
#include <Korvel/Proc/DataAudioFF.h>
#include <Korvel/Proc/DataPacketFF.h>
#include <Korvel/Proc/DataVideoFF.h>

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace
{
using namespace Korvel::Proc;
using Korvel::Conf::SampleInfo;

enum class Cut
{
    Head,
    Middle,
    Tail
};

// The expected samples describe the left channel; the right one is checked as its negative.
struct AudioCase
{
    const char* name;
    Cut cut;
    std::int64_t offset;
    std::int64_t duration;
    std::int64_t expectedTimeStamp;
    std::int64_t expectedDuration;
    std::vector<std::int16_t> expectedSamples; // first and last kept sample values, or empty
    std::uint32_t expectedCount;
};

// Head and tail cuts ignore the offset, which is why their table rows give 0.
void Apply(IData& data, Cut cut, std::int64_t offset, std::int64_t duration)
{
    switch (cut)
    {
    case Cut::Head:
        data.CutHead(duration);
        break;
    case Cut::Middle:
        data.CutMiddle(offset, duration);
        break;
    case Cut::Tail:
        data.CutTail(duration);
        break;
    }
}

// 100 stereo samples at 1000 Hz (one per millisecond), stamped at 1 s; the left channel holds the
// sample's index, the right channel its negative.
boost::intrusive_ptr<DataAudioFF> HundredMilliseconds()
{
    std::vector<std::int16_t> samples;
    for (std::int16_t index = 0; index < 100; ++index)
    {
        samples.push_back(index);
        samples.push_back(static_cast<std::int16_t>(-index));
    }
    // The size is in bytes: 200 values of 2 bytes make 400, or 100 stereo samples.
    auto audio = DataAudioFF::CreateByBuffer(SampleInfo::Init(1, 1000, 2), samples.data(),
                                             samples.size() * sizeof(std::int16_t));
    audio->SetTimeStamp(1000000);
    return audio;
}

TEST(AudioCut, RemovesTheSamplesOfTheSpan)
{
    // The 20 to 50 ms middle cut removes samples 20 to 49 and leaves 70, with the stamp unchanged.
    // A 250 ms head cut is limited to the 100 ms present, so the stamp stops at 1100000. Zero and
    // negative durations change nothing.
    const AudioCase cases[] = {
        {"head", Cut::Head, 0, 10000, 1010000, 90000, {10, 99}, 90},
        {"tail", Cut::Tail, 0, 10000, 1000000, 90000, {0, 89}, 90},
        {"middle", Cut::Middle, 20000, 30000, 1000000, 70000, {0, 99}, 70},
        {"middle clipped at the end", Cut::Middle, 90000, 50000, 1000000, 90000, {0, 89}, 90},
        {"head longer than the data", Cut::Head, 0, 250000, 1100000, 0, {}, 0},
        {"tail of everything", Cut::Tail, 0, 100000, 1000000, 0, {}, 0},
        {"nothing", Cut::Head, 0, 0, 1000000, 100000, {0, 99}, 100},
        {"negative", Cut::Tail, 0, -5000, 1000000, 100000, {0, 99}, 100},
    };
    for (const AudioCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto audio = HundredMilliseconds();
        Apply(*audio, c.cut, c.offset, c.duration);
        EXPECT_EQ(audio->GetTimeStamp(), c.expectedTimeStamp);
        EXPECT_EQ(audio->GetDuration(), c.expectedDuration);
        // Fatal on a mismatch, because the reads below index by the expected count.
        ASSERT_EQ(audio->GetSamplesCount(), c.expectedCount);
        EXPECT_EQ(audio->GetDataSize(), c.expectedCount * 4u);
        if (c.expectedCount > 0)
        {
            const auto* samples = reinterpret_cast<const std::int16_t*>(audio->GetData());
            EXPECT_EQ(samples[0], c.expectedSamples.front());
            // Samples are interleaved: with 90 left, the last left value sits at index 178 and its
            // right partner at 179.
            EXPECT_EQ(samples[(c.expectedCount - 1) * 2], c.expectedSamples.back());
            EXPECT_EQ(samples[(c.expectedCount - 1) * 2 + 1], -c.expectedSamples.back());
        }
    }

    // The middle cut keeps 0..19 and 50..99.
    auto audio = HundredMilliseconds();
    audio->CutMiddle(20000, 30000);
    const auto* samples = reinterpret_cast<const std::int16_t*>(audio->GetData());
    EXPECT_EQ(samples[19 * 2], 19);
    EXPECT_EQ(samples[20 * 2], 50);
}

TEST(AudioCut, SampleCountsRoundAndPlanarPlanesFollow)
{
    // 44.1 samples per millisecond: a 1 ms cut removes 44.
    auto planar = DataAudioFF::Create(SampleInfo::Init(Korvel::Conf::SAMPLE_FMT_FLTP, 44100, 2), 441);
    ASSERT_EQ(planar->GetPlanesCount(), 2u);
    // 441 samples at 44100 Hz last exactly 10 ms.
    EXPECT_EQ(planar->GetDuration(), 10000);
    auto* left = reinterpret_cast<float*>(planar->GetPlaneData(0));
    auto* right = reinterpret_cast<float*>(planar->GetPlaneData(1));
    for (int index = 0; index < 441; ++index)
    {
        left[index] = static_cast<float>(index);
        right[index] = static_cast<float>(-index);
    }
    planar->CutHead(1000);
    // 441 - 44 = 397. Both planes must now start at old sample 44, or the channels would drift
    // apart.
    EXPECT_EQ(planar->GetSamplesCount(), 397u);
    EXPECT_EQ(reinterpret_cast<const float*>(planar->GetPlaneData(0))[0], 44.0f);
    EXPECT_EQ(reinterpret_cast<const float*>(planar->GetPlaneData(1))[0], -44.0f);
}

TEST(VideoAndPacketCut, MoveTimeButKeepContent)
{
    auto frame = DataVideoFF::Create(Korvel::PIX_FMT_GRAY8, {4, 2, 1, 1});
    frame->GetPlane(0).GetData()[0] = 77;
    frame->SetTimeStamp(500000);
    frame->SetDuration(40000);
    frame->CutHead(10000);
    EXPECT_EQ(frame->GetTimeStamp(), 510000);
    EXPECT_EQ(frame->GetDuration(), 30000);
    // Of the 30000 left, a cut from 5000 on is limited to the end of the frame, so the first 5000
    // stays.
    frame->CutMiddle(5000, 100000);
    EXPECT_EQ(frame->GetDuration(), 5000);
    frame->CutTail(5000);
    EXPECT_EQ(frame->GetDuration(), 0);
    EXPECT_EQ(frame->GetPlane(0).GetData()[0], 77);

    auto packet = DataPacketFF::Create("abc", 3);
    packet->SetPts(1000);
    packet->SetDuration(3000);
    packet->CutHead(1000);
    // The head cut moves the presentation time forward by the part removed, 1000 + 1000.
    EXPECT_EQ(packet->GetPts(), 2000);
    EXPECT_EQ(packet->GetDts(), NO_TIME_STAMP); // unset stays unset
    EXPECT_EQ(packet->GetDuration(), 2000);
    EXPECT_EQ(packet->GetSize(), 3u);
}
}
