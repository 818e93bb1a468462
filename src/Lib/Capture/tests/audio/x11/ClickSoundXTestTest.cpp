// A mouse click injected with XTest during a recording with click sounds is heard in the
// recorded audio within one packet of the moment it happened.

#include "AudioTestSupport.h"

#include "Capture/Audio/AudioCaptureSource.h"
#include "Capture/Audio/AudioCaptureSourceResampler.h"
#include "Capture/Audio/AudioCaptureSourceWithEffects.h"
#include "Capture/CaptureClock.h"

#include "AudIOTesting/PulseTestServer.h"

#include "Native/Testing/XServerFixture.h"
#include "Native/Testing/XTestInjector.h"

#include <Korvel/Rv/AudioController.h>
#include <Korvel/Time/Chronometer.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <mutex>
#include <thread>

using namespace Korvel;
using AudIO::Testing::PulseTestServer;

namespace
{
// Must agree with the 48000 Hz stereo quality set in the test, because it also turns frame numbers
// of the recording into microseconds.
constexpr int RATE = 48000;

// A sink of its own, so that nothing else the test run plays reaches the recording.
class QuietSink
{
public:
    // The process id in the name keeps test runs at the same time on one server apart. `m_name`
    // has to be declared before `m_module`, whose initialiser uses it.
    QuietSink()
        : m_name("rvclick_" + std::to_string(::getpid()))
        , m_module(PulseTestServer::Instance().LoadModule("module-null-sink", "sink_name=" + m_name))
    {
    }
    ~QuietSink() { PulseTestServer::Instance().UnloadModule(m_module); }
    bool Loaded() const { return m_module >= 0; }
    // PulseAudio offers what a sink plays as a source with the sink's name and ".monitor" added.
    std::string Monitor() const { return m_name + ".monitor"; }

private:
    std::string m_name;
    std::int64_t m_module;
};
} // namespace

TEST(ClickSoundXTestTest, InjectedClickIsHeardWithinOnePacketOfItsTime)
{
    if (!Native::Testing::XServerFixture::DisplayAvailable())
        GTEST_SKIP() << "no X server (DISPLAY) for this test";
    if (!PulseTestServer::Instance().Available())
        GTEST_SKIP() << "no PulseAudio server (PULSE_SERVER) for this test";
    Native::Testing::XTestInjector injector;
    ASSERT_TRUE(injector.Available());
    const QuietSink sink;
    ASSERT_TRUE(sink.Loaded());

    const QString sound = Rv::Testing::TestFolder() + "/xtest-click.wav";
    // 960 samples, or 20 ms, at a constant 0.5. A sine would start at zero, but here the very
    // first sample is audible and marks the start of the click exactly.
    Rv::Testing::WriteWav(sound, RATE, 1, std::vector<float>(RATE / 50, 0.5f));
    Rv::CaptureSettings settings;
    settings.audio.quality = AudIO::AudioQuality48000Stereo;
    settings.effects.useClickSounds = true;
    settings.effects.custom = sound;
    settings.effects.volume = 1.0f;
    Rv::Provider microphone;
    microphone.type = Rv::InputDevice;
    microphone.uid = sink.Monitor();

    // The clock is shared by the leaf, the effects and the test, so packet time stamps can be
    // compared with the times taken around the press.
    auto clock = std::make_shared<Rv::CaptureClock>(std::make_shared<Time::Chronometer>());
    auto controller = std::make_shared<Rv::AudioController>(nullptr, nullptr);
    boost::intrusive_ptr<Rv::IAudioCaptureSource> leaf(new Rv::AudioCaptureSource(clock, controller));
    boost::intrusive_ptr<Rv::IAudioCaptureSource> resampled(new Rv::AudioCaptureSourceResampler(leaf));
    boost::intrusive_ptr<Rv::AudioCaptureSourceWithEffects> chain(new Rv::AudioCaptureSourceWithEffects(resampled, clock));
    chain->SetSettings(settings, microphone);
    clock->Start();
    chain->StartCapture();

    std::vector<boost::intrusive_ptr<Proc::IDataAudio>> packets;
    // Only this thread touches `packets` until the join, after which the test reads them without a
    // lock. The loop ends when Read returns null, which StopCapture has to bring about.
    std::thread reader([&] {
        while (auto packet = chain->Read())
            packets.push_back(packet);
    });
    injector.MoveTo(200, 200);
    injector.Sync();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    // The two clock readings enclose the press: Sync returns once the X server has handled the
    // request, so the press happened between `before` and `after`.
    const std::int64_t before = clock->GetCurrentTimeStamp().count();
    injector.ButtonDown(1);
    injector.Sync();
    const std::int64_t after = clock->GetCurrentTimeStamp().count();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    injector.ButtonUp(1);
    injector.Sync();
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    chain->StopCapture();
    reader.join();

    ASSERT_FALSE(packets.empty());
    std::int64_t onset = -1;
    std::int64_t packetDuration = 0;
    for (const auto& packet : packets)
    {
        const auto* samples = reinterpret_cast<const std::int16_t*>(packet->GetData());
        // The `onset < 0` condition stops the search at the first sample that is not zero; later
        // packets then skip the loop.
        for (std::uint32_t frame = 0; frame < packet->GetSamplesCount() && onset < 0; ++frame)
            if (samples[2 * frame] != 0)
            {
                // Frame 480 of a packet stamped 700000 gives 700000 + 10000 = 710000 us. The cast
                // comes first because a 32-bit product would overflow from frame 4295 on.
                onset = packet->GetTimeStamp() + static_cast<std::int64_t>(frame) * 1000000 / RATE;
                packetDuration = packet->GetDuration();
            }
    }
    ASSERT_GE(onset, 0) << "the click is in the recording";
    RecordProperty("onsetAfterPressMicroseconds", std::to_string(onset - before));
    // The tolerance is the duration of the packet that holds the onset, applied before the
    // earliest and after the latest possible time of the press.
    EXPECT_GE(onset, before - packetDuration);
    EXPECT_LE(onset, after + packetDuration);
}
