// Readers record exactly the quality's format, stamp packets with the chronometer without gaps,
// carry what is played into the default sink, and report a lost source.

#include "AudIOTesting/PulseTestServer.h"
#include "AudIOTesting/ToneDetector.h"

#include <Korvel/AudIO/AudioDeviceManager.h>
#include <Korvel/AudIO/AudioReader.h>
#include <Korvel/Time/Chronometer.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <iterator>
#include <thread>
#include <iostream>

using namespace Korvel;
using AudIO::AudioDeviceManager;
using AudIO::Testing::ChannelSamples;
using AudIO::Testing::PulseTestServer;
using AudIO::Testing::SineSource;
using AudIO::Testing::TonePlayer;
using AudIO::Testing::ToneAmplitude;
using Packets = std::vector<boost::intrusive_ptr<Proc::IDataAudio>>;

namespace
{
class ReaderWithPulse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!PulseTestServer::Instance().Available())
            GTEST_SKIP() << "no PulseAudio server (PULSE_SERVER) for this test";
        ASSERT_TRUE(PulseTestServer::Instance().WakeDefaultSink());
    }
};

// Reads packets until they cover `duration` µs.
Packets ReadFor(AudIO::IAudioReader& reader, std::int64_t duration)
{
    Packets packets;
    std::int64_t covered = 0;
    while (covered < duration)
    {
        auto packet = reader.Read();
        if (!packet)
            break;
        covered += packet->GetDuration();
        packets.push_back(packet);
    }
    return packets;
}
// Reads until the last half second carries the tone, at most `limit` µs of audio.
Packets ReadUntilTone(AudIO::IAudioReader& reader, double frequency, std::int64_t limit)
{
    const AudIO::AudioMetrics& metrics = reader.GetMetrics();
    Packets packets;
    std::int64_t covered = 0;
    while (covered < limit)
    {
        const Packets more = ReadFor(reader, 100000);
        if (more.empty())
            break;
        for (const auto& packet : more)
            covered += packet->GetDuration();
        packets.insert(packets.end(), more.begin(), more.end());
        std::vector<std::int16_t> samples = ChannelSamples(packets, metrics.GetChannels() - 1);
        const std::size_t window = static_cast<std::size_t>(metrics.GetSampleRate() / 2);
        if (samples.size() < window)
            continue;
        samples.erase(samples.begin(), samples.end() - static_cast<std::ptrdiff_t>(window));
        if (ToneAmplitude(samples, metrics.GetSampleRate(), frequency) > 0.25)
            break;
    }
    return packets;
}
} // namespace

TEST_F(ReaderWithPulse, SystemSoundReaderRecordsTheToneInTheQualityFormatWithContiguousStamps)
{
    TonePlayer tone;
    ASSERT_TRUE(tone.Start(440.0, 0.5));
    for (const auto quality : {AudIO::AudioQuality22050Mono, AudIO::AudioQuality44100Stereo, AudIO::AudioQuality48000Stereo})
    {
        SCOPED_TRACE(quality);
        AudioDeviceManager& manager = AudioDeviceManager::Instance();
        auto chronometer = std::make_shared<Time::Chronometer>();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        auto reader = manager.CreateReader(manager.GetSystemSoundDevice(), quality, chronometer);
        ASSERT_TRUE(reader);
        const AudIO::AudioMetrics metrics(quality);
        EXPECT_EQ(reader->GetMetrics(), metrics);
        EXPECT_EQ(reader->GetAudioQuality(), quality);

        const std::int64_t before = chronometer->GetCurrentTimeStamp().count();
        reader->Start();
        const std::int64_t after = chronometer->GetCurrentTimeStamp().count();
        EXPECT_TRUE(reader->IsRunning());
        const Packets packets = ReadUntilTone(*reader, 440.0, 4000000);
        reader->Stop();
        ASSERT_FALSE(packets.empty());

        EXPECT_GE(packets.front()->GetTimeStamp(), before);
        EXPECT_LE(packets.front()->GetTimeStamp(), after);
        std::int64_t expected = packets.front()->GetTimeStamp();
        for (const auto& packet : packets)
        {
            EXPECT_EQ(packet->GetSampleInfo(), metrics.GetSampleInfo());
            EXPECT_EQ(packet->GetTimeStamp(), expected);
            EXPECT_NEAR(packet->GetDuration(), 20000, 100);
            expected += packet->GetDuration();
        }
        EXPECT_GE(reader->GetDuration(), expected - packets.front()->GetTimeStamp());

        // The last half second (the start may still be silent while the sink catches up).
        std::vector<std::int16_t> samples = ChannelSamples(packets, metrics.GetChannels() - 1);
        samples.erase(samples.begin(), samples.end() - std::min<std::ptrdiff_t>(samples.size(), metrics.GetSampleRate() / 2));
        EXPECT_GT(ToneAmplitude(samples, metrics.GetSampleRate(), 440.0), 0.25);
        EXPECT_LT(ToneAmplitude(samples, metrics.GetSampleRate(), 2500.0), 0.05);
    }
}

TEST_F(ReaderWithPulse, StopWakesABlockedReadWhichThenDrainsAndEnds)
{
    AudioDeviceManager& manager = AudioDeviceManager::Instance();
    auto reader = manager.CreateReader(manager.GetSystemSoundDevice(), AudIO::AudioQuality48000Mono,
                                       std::make_shared<Time::Chronometer>());
    ASSERT_TRUE(reader);
    EXPECT_FALSE(reader->Read()) << "nothing to read before Start";
    reader->Start();
    std::atomic<int> packets{0};
    std::atomic<bool> ended{false};
    std::thread consumer([&] {
        while (reader->Read())
            ++packets;
        ended = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    reader->Stop();
    consumer.join();
    EXPECT_TRUE(ended);
    EXPECT_GT(packets.load(), 3);
    EXPECT_FALSE(reader->IsRunning());

    // Started again, it records again from a new start.
    reader->Start();
    EXPECT_TRUE(reader->Read());
    reader->Stop();
}

TEST_F(ReaderWithPulse, StalledSourceIsFilledWithSilenceUpToTheChronometer)
{
    const SineSource microphone("rvmic_stall_" + std::to_string(::getpid()), 1000);
    ASSERT_TRUE(microphone.Loaded());
    AudioDeviceManager& manager = AudioDeviceManager::Instance();
    auto chronometer = std::make_shared<Time::Chronometer>();
    auto reader = manager.CreateReader(manager.FindDeviceByUid(microphone.Name()), AudIO::AudioQuality44100Mono, chronometer);
    ASSERT_TRUE(reader);
    const std::int64_t start = chronometer->GetCurrentTimeStamp().count();
    reader->Start();
    ReadFor(*reader, 200000);
    ASSERT_TRUE(PulseTestServer::Instance().SuspendSource(microphone.Name(), true));
    // Once the source delivers nothing and the reader lags 200 ms, the gap becomes silence.
    bool filled = false;
    for (int i = 0; i < 200 && !filled; ++i)
    {
        auto packet = reader->Read();
        ASSERT_TRUE(packet);
        const auto* samples = reinterpret_cast<const std::int16_t*>(packet->GetData());
        filled = packet->GetDuration() >= 190000
                 && std::all_of(samples, samples + packet->GetSamplesCount(), [](std::int16_t s) { return s == 0; });
    }
    EXPECT_TRUE(filled);
    EXPECT_NEAR(static_cast<double>(reader->GetDuration()),
                static_cast<double>(chronometer->GetCurrentTimeStamp().count() - start), 300000.0);
    PulseTestServer::Instance().SuspendSource(microphone.Name(), false);
    reader->Stop();
}

// A source that hands over a backlog when the reader connects (PulseAudio's sine source renders
// everything since it was loaded) must not run the time line ahead of the chronometer: the
// recording would come out longer than it lasted.
TEST_F(ReaderWithPulse, BacklogAtConnectDoesNotRunTheTimeLineAhead)
{
    const SineSource microphone("rvmic_backlog_" + std::to_string(::getpid()), 1000);
    ASSERT_TRUE(microphone.Loaded());
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // the backlog builds up
    AudioDeviceManager& manager = AudioDeviceManager::Instance();
    auto chronometer = std::make_shared<Time::Chronometer>();
    auto reader = manager.CreateReader(manager.FindDeviceByUid(microphone.Name()), AudIO::AudioQuality44100Mono, chronometer);
    ASSERT_TRUE(reader);
    reader->Start();
    const std::int64_t started = chronometer->GetCurrentTimeStamp().count();
    Packets packets;
    std::int64_t furthestAhead = 0; // how far a packet's end lay beyond the chronometer when it was read
    while (chronometer->GetCurrentTimeStamp().count() - started < 700000)
    {
        auto packet = reader->Read();
        ASSERT_TRUE(packet);
        const std::int64_t now = chronometer->GetCurrentTimeStamp().count();
        furthestAhead = std::max(furthestAhead, packet->GetTimeStamp() + packet->GetDuration() - now);
        packets.push_back(packet);
    }
    EXPECT_LE(furthestAhead, 250000);
    // Still contiguous, and still the tone.
    for (std::size_t i = 1; i < packets.size(); ++i)
        ASSERT_EQ(packets[i - 1]->GetTimeStamp() + packets[i - 1]->GetDuration(), packets[i]->GetTimeStamp());
    const std::vector<std::int16_t> samples = ChannelSamples(packets, 0);
    EXPECT_GT(ToneAmplitude(samples, 44100, 1000.0), 0.02);
    reader->Stop();
}

namespace
{
// The process of the test run's PulseAudio server: the one started with the socket PULSE_SERVER
// names (0 when none is found).
pid_t PulseServerProcess()
{
    const char* server = std::getenv("PULSE_SERVER");
    if (!server || std::string(server).rfind("unix:", 0) != 0)
        return 0;
    const std::string socket = "socket=" + std::string(server).substr(5);
    for (const auto& entry : std::filesystem::directory_iterator("/proc"))
    {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream file(entry.path() / "cmdline", std::ios::binary);
        const std::string commandLine((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (commandLine.find("pulseaudio") != std::string::npos && commandLine.find(socket) != std::string::npos)
            return static_cast<pid_t>(std::stol(name));
    }
    return 0;
}

// How far the time line ends behind the chronometer as packets are read for `duration` µs: the
// median over the reads.
std::int64_t MedianLagWhileReading(AudIO::IAudioReader& reader, const Time::IChronometer& chronometer,
                                   std::int64_t duration)
{
    std::vector<std::int64_t> lags;
    const std::int64_t until = chronometer.GetCurrentTimeStamp().count() + duration;
    while (chronometer.GetCurrentTimeStamp().count() < until)
    {
        auto packet = reader.Read();
        if (!packet)
            break;
        lags.push_back(chronometer.GetCurrentTimeStamp().count() - (packet->GetTimeStamp() + packet->GetDuration()));
    }
    if (lags.empty())
        return 0;
    std::nth_element(lags.begin(), lags.begin() + static_cast<std::ptrdiff_t>(lags.size() / 2), lags.end());
    return lags[lags.size() / 2];
}
} // namespace

// A busy machine can hold up the sound server; meanwhile the reader fills the time with silence,
// and afterwards the server hands over the backlog of that same time. The backlog must not push
// the rest of the recording later: the sound would trail its picture from then on.
TEST_F(ReaderWithPulse, AfterTheServerWasHeldUpTheTimeLineKeepsItsPlaceBehindTheChronometer)
{
    const pid_t server = PulseServerProcess();
    ASSERT_GT(server, 0) << "the test run's PulseAudio server was not found";
    AudioDeviceManager& manager = AudioDeviceManager::Instance();
    auto chronometer = std::make_shared<Time::Chronometer>();
    auto reader = manager.CreateReader(manager.FindDeviceByUid(PulseTestServer::Instance().DefaultSink() + ".monitor"),
                                       AudIO::AudioQuality44100Mono, chronometer);
    ASSERT_TRUE(reader);
    reader->Start();
    ReadFor(*reader, 500000);
    const std::int64_t before = MedianLagWhileReading(*reader, *chronometer, 1000000);

    // Held up for 250 to 450 ms: long enough for the reader to fill the time with silence.
    std::int64_t worst = 0;
    for (const int holdMs : {250, 300, 350, 400, 450})
    {
        std::thread holder([server, holdMs] {
            ::kill(server, SIGSTOP);
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            ::kill(server, SIGCONT);
        });
        ASSERT_FALSE(ReadFor(*reader, 700000).empty());
        holder.join();
        const std::int64_t after = MedianLagWhileReading(*reader, *chronometer, 500000);
        std::cout << "held up " << holdMs << " ms: the time line ends " << after / 1000 << " ms behind the chronometer, "
                  << before / 1000 << " ms before" << std::endl;
        if (std::abs(after - before) > std::abs(worst))
            worst = after - before;
    }
    reader->Stop();
    EXPECT_LE(std::abs(worst), 40000) << "after a hold-up the sound moved by " << worst / 1000 << " ms";
}

TEST_F(ReaderWithPulse, LostSourceMakesReadThrow)
{
    auto microphone = std::make_unique<SineSource>("rvmic_lost_" + std::to_string(::getpid()), 1000);
    ASSERT_TRUE(microphone->Loaded());
    AudioDeviceManager& manager = AudioDeviceManager::Instance();
    auto chronometer = std::make_shared<Time::Chronometer>();
    auto reader = manager.CreateReader(manager.FindDeviceByUid(microphone->Name()), AudIO::AudioQuality44100Stereo,
                                       chronometer);
    ASSERT_TRUE(reader);
    reader->Start();
    const Packets packets = ReadFor(*reader, 500000);
    std::vector<std::int16_t> samples = ChannelSamples(packets);
    samples.erase(samples.begin(), samples.begin() + std::min<std::size_t>(samples.size(), 4410));
    EXPECT_GT(ToneAmplitude(samples, 44100, 1000.0), 0.05) << "the sine source is the microphone's signal";

    microphone.reset();
    bool thrown = false;
    for (int i = 0; i < 500 && !thrown; ++i)
    {
        try
        {
            if (!reader->Read())
                break;
        }
        catch (const AudIO::AudioReader::Exception&)
        {
            thrown = true;
        }
    }
    EXPECT_TRUE(thrown);
    reader->Stop();
    EXPECT_FALSE(reader->Read());
}
