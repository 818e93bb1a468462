// Playing returns at once; the sound reaches the default output (its monitor is recorded);
// paths with non-ASCII characters and missing files are handled.

#include "MM/SimpleAudioPlayer.h"

#include "AudIOTesting/PulseTestServer.h"
#include "AudIOTesting/ToneDetector.h"

#include <Korvel/AudIO/AudioDeviceManager.h>
#include <Korvel/Time/Chronometer.h>

#include <Lumetra/Testing/TestEnvironment.h>

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

using namespace Korvel;

namespace
{
// A 16-bit stereo WAV file of a tone.
void WriteToneWav(const std::string& path, int rate, double seconds, double frequency)
{
    // A frame is one sample for each channel: 1.5 s at 44100 Hz make 66150 frames, or 264600 bytes
    // of data.
    const int frames = static_cast<int>(rate * seconds);
    QByteArray data;
    for (int i = 0; i < frames; ++i)
    {
        // The tone peaks at half of full scale, about 16383, and both channels get the same value.
        const auto value = static_cast<std::int16_t>(std::lround(0.5 * 32767 * std::sin(2 * M_PI * frequency * i / rate)));
        for (int channel = 0; channel < 2; ++channel)
        {
            // WAV stores the low byte first: 0x1234 is written as 0x34, 0x12.
            data.append(static_cast<char>(value & 0xFF));
            data.append(static_cast<char>((value >> 8) & 0xFF));
        }
    }
    auto put32 = [](QByteArray& bytes, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [](QByteArray& bytes, std::uint16_t v) {
        bytes.append(static_cast<char>(v & 0xFF));
        bytes.append(static_cast<char>(v >> 8));
    };
    QByteArray file("RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 36 bytes of remaining header plus
    // the data, so 264636 for 264600 bytes.
    put32(file, 36 + data.size());
    file.append("WAVEfmt ");
    put32(file, 16);
    put16(file, 1);
    put16(file, 2);
    put32(file, rate);
    // Bytes per second: two channels of two bytes make 4 per frame, so 176400 at 44100 Hz.
    put32(file, rate * 4);
    put16(file, 4);
    put16(file, 16);
    file.append("data");
    put32(file, data.size());
    file.append(data);
    QFile out(QString::fromStdString(path));
    out.open(QIODevice::WriteOnly);
    out.write(file);
}
} // namespace

// The missing file is only noticed on the playback thread, where decoding fails with a logged
// warning; the caller sees nothing but the quick return.
TEST(SimpleAudioPlayerTest, ReturnsAtOnceAlsoForMissingFiles)
{
    Rv::SimpleAudioPlayer player;
    const auto start = std::chrono::steady_clock::now();
    player.AsyncPlay(Korvel::ioPath(Lumetra::Testing::TemporaryHome() + "/missing.wav"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
}

TEST(SimpleAudioPlayerTest, SoundWithANonAsciiNameReachesTheDefaultOutput)
{
    using AudIO::Testing::PulseTestServer;
    if (!PulseTestServer::Instance().Available())
        GTEST_SKIP() << "no PulseAudio server (PULSE_SERVER) for this test";
    ASSERT_TRUE(PulseTestServer::Instance().WakeDefaultSink());
    // The name holds a two-byte and a three-byte UTF-8 sequence, so it exercises the conversions
    // in AsyncPlay.
    const std::string path = Lumetra::Testing::TemporaryHome() + "/kl\xc3\xa4ng-\xe9\x9f\xb3.wav";
    WriteToneWav(path, 44100, 1.5, 1500.0);

    AudIO::AudioDeviceManager& devices = AudIO::AudioDeviceManager::Instance();
    auto reader = devices.CreateReader(devices.GetSystemSoundDevice(), AudIO::AudioQuality44100Mono,
                                       std::make_shared<Time::Chronometer>());
    ASSERT_TRUE(reader);
    // Recording starts before the sound does, so that its beginning is not missed.
    reader->Start();
    Rv::SimpleAudioPlayer player;
    const auto start = std::chrono::steady_clock::now();
    player.AsyncPlay(Korvel::ioPath(path));
    // The sound lasts 1.5 s, so a call that waited for it to finish would miss this limit clearly.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));

    bool heard = false;
    std::vector<boost::intrusive_ptr<Proc::IDataAudio>> packets;
    // Reading ends once the tone is found, or after 150 packets without it.
    for (int i = 0; i < 150 && !heard; ++i)
    {
        packets.push_back(reader->Read());
        ASSERT_TRUE(packets.back());
        auto samples = AudIO::Testing::ChannelSamples(packets);
        if (samples.size() > 4410)
        {
            // Only the newest 4410 samples are examined, which is 100 ms or 150 full periods of
            // the tone. The silence recorded before the sound thus drops out of the measurement.
            samples.erase(samples.begin(), samples.end() - 4410);
            heard = AudIO::Testing::ToneAmplitude(samples, 44100, 1500.0) > 0.2;
        }
    }
    reader->Stop();
    EXPECT_TRUE(heard);
}
