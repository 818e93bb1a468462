// The kernel-driver reader on an in-memory driver queue: entries become packets on the
// chronometer's time line, gaps become silence, a size-0 entry ends the reading thread, and
// entries that do not hold what their header promises are refused.

#include "FakeAudioDriver.h"
#include "LogLines.h"

#include "AudioProvider/SGAudioReader.h"

#include <Korvel/Time/Chronometer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

using namespace Korvel;
using Rv::Service::SGAudioReader;
using Rv::Testing::FakeAudioDriver;
using Rv::Testing::LogLines;
using Clock = std::chrono::steady_clock;

namespace
{
// Googletest builds a new fixture for each test, so no entry, packet or time line carries over
// from one test to the next.
class SGAudioReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reader = std::make_unique<SGAudioReader>(driver, 31, 7);
        // A fatal failure in SetUp skips the test body, so the tests can use the reader without
        // checking it again.
        ASSERT_TRUE(reader->IsOpen());
        reader->SetAudioQuality(AudIO::AudioQuality44100Stereo);
        reader->SetChronometer(chronometer);
    }
    void TearDown() override
    {
        // Runs after a failed assertion as well, so the reader is stopped before its members go.
        // Some tests have already called Stop, so a second call must be harmless.
        if (reader)
            reader->Stop();
    }

    // Waits until the reader thread has taken every entry out of the driver's queue.
    bool Drained(std::size_t left = 0)
    {
        // The deadline turns a stuck reader into a failed assertion instead of a hanging test run.
        const auto end = Clock::now() + std::chrono::seconds(5);
        while (driver->queue->Size() > left && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // An entry can leave the queue before its packet is stored or its error logged, so the
        // reader gets a moment to finish. The pause also gives it time to take an entry too many.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Compares for equality, so with left = 1 a reader that goes on past the stop entry fails
        // here.
        return driver->queue->Size() == left;
    }

    std::shared_ptr<FakeAudioDriver> driver = std::make_shared<FakeAudioDriver>();
    std::shared_ptr<Time::Chronometer> chronometer = std::make_shared<Time::Chronometer>();
    // Declared last and so destroyed first, while the fixture still holds the driver and the
    // chronometer.
    std::unique_ptr<SGAudioReader> reader;
};

std::vector<float> Samples(std::size_t count, float value = 0.25f)
{
    // The default 0.25 is exact in binary floating point, so a test may compare it with plain
    // equality.
    return std::vector<float>(count, value);
}
} // namespace

TEST_F(SGAudioReaderTest, EntriesBecomePacketsStampedFromTheStart)
{
    driver->queue->Push(FakeAudioDriver::Entry(48000.0f, 2.0f, Samples(960))); // before Start: dropped
    // The reader empties the driver's queue even before Start. Without this wait the entry could
    // still be queued when Start runs and would then count as audio.
    ASSERT_TRUE(Drained());
    // The two readings enclose Start, so the first packet's time stamp must lie between them.
    const std::int64_t before = chronometer->GetCurrentTimeStamp().count();
    reader->Start();
    const std::int64_t after = chronometer->GetCurrentTimeStamp().count();

    // The rate's fraction is cut off, not rounded: 44100.7 is expected as 44100.
    driver->queue->Push(FakeAudioDriver::Entry(44100.7f, 1.0f, Samples(441)));
    driver->queue->Push(FakeAudioDriver::Entry(48000.0f, 2.0f, Samples(960)));
    ASSERT_TRUE(Drained());

    auto mono = reader->Read();
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->GetSampleInfo(), Conf::SampleInfo::Init(Conf::SAMPLE_FMT_FLT, 44100, Conf::CH_LAYOUT_MONO));
    EXPECT_EQ(mono->GetSamplesCount(), 441u);
    EXPECT_GE(mono->GetTimeStamp(), before);
    EXPECT_LE(mono->GetTimeStamp(), after);
    // 441 frames at 44100 per second last 0.01 s, which is 10000 in microseconds.
    EXPECT_EQ(mono->GetDuration(), 10000);

    auto stereo = reader->Read();
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->GetSampleInfo(), Conf::SampleInfo::Init(Conf::SAMPLE_FMT_FLT, 48000, Conf::CH_LAYOUT_STEREO));
    // 960 interleaved floats in two channels are 480 frames, again 10000 microseconds at 48000.
    EXPECT_EQ(stereo->GetSamplesCount(), 480u);
    // The second stamp follows from the first packet's end and not from the arrival time, so the
    // packets join without a gap.
    EXPECT_EQ(stereo->GetTimeStamp(), mono->GetTimeStamp() + mono->GetDuration());
    float first = 0.0f;
    std::memcpy(&first, stereo->GetData(), sizeof(first));
    EXPECT_EQ(first, 0.25f);
    // Two packets of 10000 each. The entry dropped before Start adds nothing, or this would be
    // 30000.
    EXPECT_EQ(reader->GetDuration(), 20000);
}

TEST_F(SGAudioReaderTest, WithoutEntriesReadFillsEachGapWithSilence)
{
    reader->Start();
    const auto start = Clock::now();
    auto silence = reader->Read();
    const auto waited = Clock::now() - start;
    ASSERT_TRUE(silence);
    // Read waits about 250 ms before it makes silence. The upper bound is generous because a busy
    // machine can wake the thread late.
    EXPECT_GE(waited, std::chrono::milliseconds(240));
    EXPECT_LT(waited, std::chrono::milliseconds(600));
    // No entry has given a format yet, so the silence has the rate and channels of the quality
    // chosen in SetUp.
    EXPECT_EQ(silence->GetSampleInfo(), Conf::SampleInfo::Init(Conf::SAMPLE_FMT_S16, 44100, Conf::CH_LAYOUT_STEREO));
    EXPECT_NEAR(silence->GetDuration(), 250000, 20000);
    const auto* samples = reinterpret_cast<const std::int16_t*>(silence->GetData());
    // The samples count is per channel, so a stereo packet holds twice as many values.
    EXPECT_TRUE(std::all_of(samples, samples + silence->GetSamplesCount() * 2, [](std::int16_t s) { return s == 0; }));

    auto next = reader->Read();
    ASSERT_TRUE(next);
    // Silence must start exactly where the last packet ended, or small timing errors would add up
    // along the time line.
    EXPECT_EQ(next->GetTimeStamp(), silence->GetTimeStamp() + silence->GetDuration());
    EXPECT_NEAR(next->GetDuration(), 250000, 20000);
}

TEST_F(SGAudioReaderTest, StopWakesAReaderWaitingForDataAndDeliversWhatIsQueued)
{
    reader->Start();
    driver->queue->Push(FakeAudioDriver::Entry(48000.0f, 2.0f, Samples(96)));
    ASSERT_TRUE(Drained());
    // Written by the consumer thread alone and read after join, so it needs no lock.
    std::vector<bool> results;
    std::thread consumer([&] {
        for (int i = 0; i < 3; ++i)
            results.push_back(static_cast<bool>(reader->Read()));
    });
    // Long enough for the consumer to take the packet and block in its second Read, yet well below
    // the 250 ms after which silence would end that wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    reader->Stop();
    consumer.join();
    ASSERT_EQ(results.size(), 3u);
    // The queued packet comes first and the last Read gives null. The second result is left
    // unchecked, as it belongs to the Read that Stop interrupts.
    EXPECT_TRUE(results[0]);
    EXPECT_FALSE(results[2]);
    EXPECT_FALSE(reader->IsRunning());
}

TEST_F(SGAudioReaderTest, SizeZeroEntryEndsTheThreadAndReadWaitsForStop)
{
    reader->Start();
    driver->queue->Push(FakeAudioDriver::Entry(48000.0f, 2.0f, Samples(96)));
    driver->queue->Push(FakeAudioDriver::StopEntry());
    driver->queue->Push(FakeAudioDriver::Entry(48000.0f, 2.0f, Samples(96)));
    ASSERT_TRUE(Drained(1)) << "the entry behind the stop entry stays in the driver's queue";
    // The packet made before the stop entry is still delivered.
    EXPECT_TRUE(reader->Read());

    // Running, but nothing can come any more: Read neither spins nor makes silence.
    std::atomic<bool> returned{false};
    // Not atomic, so it is looked at only after join.
    boost::intrusive_ptr<Proc::IDataAudio> last;
    std::thread consumer([&] {
        last = reader->Read();
        returned = true;
    });
    // Longer than the 250 ms silence interval, so a Read that still filled gaps would have
    // returned by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(returned);
    reader->Stop();
    consumer.join();
    EXPECT_FALSE(last);
}

TEST_F(SGAudioReaderTest, MalformedEntriesAreRefusedAndReadingGoesOn)
{
    reader->Start();
    auto truncated = FakeAudioDriver::Entry(48000.0f, 2.0f, Samples(96));
    // The full entry is 4 + 8 + 96 * 4 = 396 bytes. Cut to 380, it still announces a payload of
    // 392.
    truncated.resize(truncated.size() - 16); // the header promises more than the queue holds
    auto shortPayload = FakeAudioDriver::Entry(48000.0f, 2.0f, {});
    const std::uint32_t four = 4;
    std::memcpy(shortPayload.data(), &four, 4); // smaller than rate and channel count
    // The 4 header bytes and 4 payload bytes agree with each other, so this entry has to be
    // refused for its payload size alone.
    shortPayload.resize(8);
    // NaN fails every ordered comparison, so a check such as "rate <= 0" lets it through.
    // Converting NaN or infinity to an integer is undefined in C++, so both must be refused before
    // any conversion.
    const std::vector<std::vector<std::uint8_t>> broken = {
        truncated,
        shortPayload,
        {0x10, 0x00}, // not even a size header
        FakeAudioDriver::Entry(std::numeric_limits<float>::quiet_NaN(), 2.0f, Samples(96)),
        FakeAudioDriver::Entry(std::numeric_limits<float>::infinity(), 2.0f, Samples(96)),
        FakeAudioDriver::Entry(-44100.0f, 2.0f, Samples(96)),
        FakeAudioDriver::Entry(48000.0f, std::numeric_limits<float>::infinity(), Samples(96)),
        FakeAudioDriver::Entry(48000.0f, std::numeric_limits<float>::quiet_NaN(), Samples(96)),
        FakeAudioDriver::Entry(48000.0f, 0.0f, Samples(96)),
        FakeAudioDriver::Entry(48000.0f, 2.0f, Samples(95)), // not a whole number of frames
    };
    // Created before the pushes, because it collects just the lines logged during its lifetime.
    LogLines lines;
    for (const auto& entry : broken)
        driver->queue->Push(entry);
    driver->queue->Push(FakeAudioDriver::Entry(48000.0f, 2.0f, Samples(96)));
    ASSERT_TRUE(Drained());
    EXPECT_GE(lines.Count("", google::GLOG_ERROR), 9);

    auto packet = reader->Read();
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->GetSamplesCount(), 48u) << "only the good entry made a packet";
    // 48 frames at 48000 are 1000 microseconds, so the refused entries have not moved the time
    // line.
    EXPECT_EQ(reader->GetDuration(), 1000);
}

TEST_F(SGAudioReaderTest, UnreadPacketsAreCappedWithAnError)
{
    reader->Start();
    LogLines lines;
    // Nothing calls Read during the loop, so 20 packets more than the cap pile up.
    for (int i = 0; i < SGAudioReader::PACKET_QUEUE_SOFT_CAP + 20; ++i)
        driver->queue->Push(FakeAudioDriver::Entry(48000.0f, 1.0f, Samples(48)));
    ASSERT_TRUE(Drained());
    // One line for the whole overflow, not one for each packet dropped.
    EXPECT_EQ(lines.Count("are not read; the oldest beyond", google::GLOG_ERROR), 1);
    int delivered = 0;
    // Stopped before the loop below, because a running reader would keep answering with silence
    // and the loop would not end.
    reader->Stop();
    while (reader->Read())
        ++delivered;
    // The bounds leave one packet of play on either side of the cap.
    EXPECT_LE(delivered, SGAudioReader::PACKET_QUEUE_SOFT_CAP + 1);
    EXPECT_GE(delivered, SGAudioReader::PACKET_QUEUE_SOFT_CAP - 1);
}
