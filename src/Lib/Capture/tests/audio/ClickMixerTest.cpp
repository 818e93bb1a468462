// Where click sounds land in the packets: from the frame of the press, continued in the next
// packets; the up sound from the release but never before the down sound is over; sums clamp.

#include "ClickMixer.h"

#include <Korvel/Proc/DataAudioFF.h>
#include <Korvel/RefCount.h>

#include <gtest/gtest.h>

using namespace Korvel;
using Rv::Details::ClickMixer;

namespace
{
// The rate ties the microsecond times below to frames: 10000 us is frame 441 and 20000 us is frame
// 882, so these times fall on whole frames.
constexpr int RATE = 44100;
constexpr std::uint32_t FRAMES = 882; // 20 ms

// Builds a signed 16-bit packet with every sample set to `value`, so that mixed-in sound shows up
// as a difference from a known level. The time stamp is in microseconds.
boost::intrusive_ptr<Proc::DataAudioFF> Packet(std::int64_t timeStamp, bool mono = false, std::int16_t value = 0)
{
    const auto info = Conf::SampleInfo::Init(Conf::SAMPLE_FMT_S16, RATE, mono ? Conf::CH_LAYOUT_MONO : Conf::CH_LAYOUT_STEREO);
    std::vector<std::int16_t> samples(FRAMES * (mono ? 1 : 2), value);
    // The size is passed in bytes, two per sample: a stereo packet has 882 * 2 = 1764 samples, or
    // 3528 bytes.
    auto packet = Proc::DataAudioFF::CreateByBuffer(info, samples.data(), samples.size() * 2);
    packet->SetTimeStamp(timeStamp);
    return packet;
}

// Left channel of a stereo packet.
std::vector<std::int16_t> Left(const Proc::IDataAudio& packet)
{
    const auto* data = reinterpret_cast<const std::int16_t*>(packet.GetData());
    std::vector<std::int16_t> left;
    // A stereo frame takes 4 bytes, two samples of 2 bytes each, so the division gives frames and
    // `2 * i` is the left sample. A mono packet must not be passed here, as every second frame
    // would be lost.
    for (std::size_t i = 0; i < packet.GetDataSize() / 4; ++i)
        left.push_back(data[2 * i]);
    return left;
}

// Frames [from, to) all equal `value`.
::testing::AssertionResult Span(const std::vector<std::int16_t>& frames, std::size_t from, std::size_t to, int value)
{
    // `to` must not go beyond the size of `frames`, since the index is not checked. An empty range
    // succeeds.
    for (std::size_t i = from; i < to; ++i)
        if (frames[i] != value)
            return ::testing::AssertionFailure() << "frame " << i << " is " << frames[i] << ", not " << value;
    return ::testing::AssertionSuccess();
}

// A packet whose sample count says more than its buffer holds.
class OversizedPacket : public RefCounted<Proc::IDataAudio>
{
public:
    // The buffer holds 882 silent stereo frames whatever `claimedSamples` says; only
    // GetSamplesCount repeats the claim.
    explicit OversizedPacket(std::uint32_t claimedSamples)
        : m_samples(FRAMES * 2, 0)
        , m_claimed(claimedSamples)
    {
    }
    std::int64_t GetTimeStamp() const override { return 0; }
    void SetTimeStamp(std::int64_t) override {}
    std::int64_t GetDuration() const override { return 20000; }
    void SetDuration(std::int64_t) override {}
    void CutHead(std::int64_t) override {}
    void CutMiddle(std::int64_t, std::int64_t) override {}
    void CutTail(std::int64_t) override {}
    Conf::SampleInfo GetSampleInfo() const override
    {
        return Conf::SampleInfo::Init(Conf::SAMPLE_FMT_S16, RATE, Conf::CH_LAYOUT_STEREO);
    }
    std::uint32_t GetSamplesCount() const override { return m_claimed; }
    std::uint8_t* GetData() override { return reinterpret_cast<std::uint8_t*>(m_samples.data()); }
    const std::uint8_t* GetData() const override { return reinterpret_cast<const std::uint8_t*>(m_samples.data()); }
    // Gives the true size of 3528 bytes, which is how the false sample count can be noticed.
    std::size_t GetDataSize() const override { return m_samples.size() * 2; }
    unsigned GetPlanesCount() const override { return 1; }
    std::uint8_t* GetPlaneData(unsigned) override { return GetData(); }
    const std::uint8_t* GetPlaneData(unsigned) const override { return GetData(); }

    // Public so that a test can look at the buffer after mixing.
    std::vector<std::int16_t> m_samples;

private:
    std::uint32_t m_claimed;
};

class ClickMixerTest : public ::testing::Test
{
protected:
    // The second argument chooses mono, so tests get a stereo mixer unless they call SetFormat
    // again, as the gain test does.
    void SetUp() override { mixer.SetFormat(RATE, false); }
    ClickMixer mixer;
};
} // namespace

TEST_F(ClickMixerTest, DownSoundStartsAtThePressFrameAndContinuesInTheNextPackets)
{
    // Of the 1000 frames of down sound, 441 fit between the press and the end of the first packet,
    // which leaves 559 for the second.
    mixer.SetSounds(std::vector<std::int16_t>(1000, 1000), std::vector<std::int16_t>(500, 2000));
    mixer.Press(10000); // 10 ms before the end of the first packet
    auto first = Packet(0);
    mixer.Mix(*first);
    const auto left = Left(*first);
    EXPECT_TRUE(Span(left, 0, 441, 0));
    EXPECT_TRUE(Span(left, 441, FRAMES, 1000));
    // Left() sees one channel only, so the right sample of the first sounding frame is read
    // directly, at index 2 * 441 + 1.
    const auto* data = reinterpret_cast<const std::int16_t*>(first->GetData());
    EXPECT_EQ(data[2 * 441 + 1], 1000) << "both channels";

    auto second = Packet(20000);
    mixer.Mix(*second);
    EXPECT_TRUE(Span(Left(*second), 0, 559, 1000)) << "the rest of the sound from the first frame";
    EXPECT_TRUE(Span(Left(*second), 559, FRAMES, 0));
    ASSERT_EQ(mixer.GetClicks().size(), 1u) << "waits for its release";
}

TEST_F(ClickMixerTest, UpSoundStartsAtTheReleaseOfALongPress)
{
    mixer.SetSounds(std::vector<std::int16_t>(441, 1000), std::vector<std::int16_t>(441, 2000));
    mixer.Press(0);
    // 50000 us is frame 2205. The third packet begins at frame 1764, so the up sound starts 441
    // frames into it and its own 441 frames end exactly with that packet.
    mixer.Release(50000);
    std::vector<boost::intrusive_ptr<Proc::DataAudioFF>> packets;
    for (int i = 0; i < 4; ++i)
    {
        packets.push_back(Packet(i * 20000));
        mixer.Mix(*packets.back());
    }
    EXPECT_TRUE(Span(Left(*packets[0]), 0, 441, 1000));
    EXPECT_TRUE(Span(Left(*packets[0]), 441, FRAMES, 0));
    EXPECT_TRUE(Span(Left(*packets[1]), 0, FRAMES, 0));
    EXPECT_TRUE(Span(Left(*packets[2]), 0, 441, 0));
    EXPECT_TRUE(Span(Left(*packets[2]), 441, FRAMES, 2000));
    // Looked at after the fourth packet, when both sounds of the click have been played and
    // nothing should keep it in the list.
    EXPECT_TRUE(mixer.GetClicks().empty());
}

TEST_F(ClickMixerTest, ReleaseDuringTheDownSoundStartsTheUpSoundInThePacketAfterIt)
{
    // 1323 frames are one full packet and 441 frames of the next, so the down sound is still
    // playing at the release, which is frame 220 of the first packet.
    mixer.SetSounds(std::vector<std::int16_t>(1323, 1000), std::vector<std::int16_t>(100, 2000));
    mixer.Press(0);
    mixer.Release(5000);
    std::vector<boost::intrusive_ptr<Proc::DataAudioFF>> packets;
    for (int i = 0; i < 3; ++i)
    {
        packets.push_back(Packet(i * 20000));
        mixer.Mix(*packets.back());
    }
    EXPECT_TRUE(Span(Left(*packets[0]), 0, FRAMES, 1000));
    EXPECT_TRUE(Span(Left(*packets[1]), 0, 441, 1000));
    EXPECT_TRUE(Span(Left(*packets[1]), 441, FRAMES, 0)) << "no up sound in the packet where the down sound ends";
    // The delayed up sound begins at frame 0 of the third packet and is played whole; the time
    // that passed since the release is not cut from it.
    EXPECT_TRUE(Span(Left(*packets[2]), 0, 100, 2000));
    EXPECT_TRUE(Span(Left(*packets[2]), 100, FRAMES, 0));
}

TEST_F(ClickMixerTest, WithoutUpSoundTheClickEndsWithItsDownSound)
{
    // The empty second vector means there is no up sound. The 1000 frames of down sound split into
    // 882 and 118 over the two packets.
    mixer.SetSounds(std::vector<std::int16_t>(1000, 1000), {});
    mixer.Release(100); // no click yet: nothing happens
    EXPECT_TRUE(mixer.GetClicks().empty());
    mixer.Press(0);
    mixer.Release(1000);
    auto first = Packet(0);
    mixer.Mix(*first);
    // The click has been released, but 118 frames of its down sound are still to come, so it must
    // stay in the list.
    EXPECT_EQ(mixer.GetClicks().size(), 1u);
    auto second = Packet(20000);
    mixer.Mix(*second);
    EXPECT_TRUE(mixer.GetClicks().empty());
    EXPECT_TRUE(Span(Left(*second), 0, 118, 1000));
    EXPECT_TRUE(Span(Left(*second), 118, FRAMES, 0)) << "the release plays nothing";
}

TEST_F(ClickMixerTest, OverlappingClicksAddUpAndClamp)
{
    mixer.SetSounds(std::vector<std::int16_t>(FRAMES, 20000), {});
    mixer.Press(0);
    mixer.Press(0);
    // The packet's own level counts in the sum: 1000 + 20000 + 20000 = 41000, which must stop at
    // 32767 and not wrap round to a negative sample.
    auto packet = Packet(0, false, 1000);
    mixer.Mix(*packet);
    EXPECT_TRUE(Span(Left(*packet), 0, FRAMES, 32767));

    // The first sounds were exactly one packet long, so nothing of them reaches the packet at
    // 20000. There the sum is -41000, which must stop at -32768.
    mixer.SetSounds(std::vector<std::int16_t>(FRAMES, -20000), {});
    mixer.Press(20000);
    mixer.Press(20000);
    auto negative = Packet(20000, false, -1000);
    mixer.Mix(*negative);
    EXPECT_TRUE(Span(Left(*negative), 0, FRAMES, -32768));
}

TEST_F(ClickMixerTest, GainScalesAndTruncatesTowardZero)
{
    mixer.SetFormat(RATE, true);
    mixer.SetGain(0.5f);
    // Half of 1001 is 500.5 and half of -1001 is -500.5. Cutting off the fraction gives 500 and
    // -500, while rounding down would give -501 for the second.
    std::vector<std::int16_t> sound = {1001, -1001};
    mixer.SetSounds(sound, {});
    mixer.Press(0);
    auto packet = Packet(0, true);
    mixer.Mix(*packet);
    const auto* data = reinterpret_cast<const std::int16_t*>(packet->GetData());
    EXPECT_EQ(data[0], 500);
    EXPECT_EQ(data[1], -500);
    // In mono each sound frame takes one sample, so the third sample is already past the end of
    // the sound.
    EXPECT_EQ(data[2], 0);
}

TEST_F(ClickMixerTest, PacketClaimingMoreSamplesThanItHoldsMixesNothingButAdvances)
{
    // The sound is longer than the 2000 samples the packet claims, so the click is still in the
    // list when its position is checked.
    mixer.SetSounds(std::vector<std::int16_t>(5000, 1000), {});
    // The press lies a full second before the packet. The sound still starts from its beginning,
    // since the position checked below is 2000 and does not include the 44100 frames of delay.
    mixer.Press(-1000000);
    boost::intrusive_ptr<OversizedPacket> packet(new OversizedPacket(2000));
    mixer.Mix(*packet);
    EXPECT_TRUE(std::all_of(packet->m_samples.begin(), packet->m_samples.end(), [](std::int16_t s) { return s == 0; }));
    ASSERT_EQ(mixer.GetClicks().size(), 1u);
    // The position moves by the claimed count, not by the 882 frames held, so the sound keeps time
    // with the packets even when one could not be mixed.
    EXPECT_EQ(mixer.GetClicks()[0].downPosition, 2000u);
}

TEST_F(ClickMixerTest, NoRateNoMixing)
{
    // Replaces the rate from SetUp. With a rate of 0 a time cannot be turned into a frame, and the
    // packet must come out unchanged.
    mixer.SetFormat(0, false);
    mixer.SetSounds(std::vector<std::int16_t>(100, 1000), {});
    mixer.Press(0);
    auto packet = Packet(0);
    mixer.Mix(*packet);
    EXPECT_TRUE(Span(Left(*packet), 0, FRAMES, 0));
}
