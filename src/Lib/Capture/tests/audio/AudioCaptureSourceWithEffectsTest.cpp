// Click sounds over scripted audio, with mouse buttons from fake input sources: a click lands
// at the chronometer time of its press, whatever the time between the chronometer's origin and
// the recording's start.

#include "AudioTestSupport.h"

#include "Capture/Audio/AudioCaptureSourceWithEffects.h"
#include "Capture/CaptureClock.h"

#include "Native/Services.h"
#include "Native/Testing/FakeInputSources.h"

#include <Korvel/Time/Chronometer.h>

#include <gtest/gtest.h>

#include <thread>

using namespace Korvel;
using Rv::Testing::ScriptedAudioSource;

namespace
{
// Shared by the click file, the packet length and the conversion from frames to time. It has to
// match the default format of ScriptedAudioSource, which is 44100 Hz stereo.
constexpr int RATE = 44100;

class ClickSoundsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The input sources are set for the whole process, so this precedes the building of any
        // chain, and TearDown resets them for the tests that follow.
        Native::Services::SetInputSources(input);
        const QString sound = Rv::Testing::TestFolder() + "/click.wav";
        // 441 frames at 44100 Hz are 10 ms of sound. The level is constant because a sine would
        // begin with a zero sample, and FirstSound would then find the click one frame late.
        Rv::Testing::WriteWav(sound, RATE, 1, std::vector<float>(441, 0.5f));
        settings.audio.quality = AudIO::AudioQuality44100Stereo;
        settings.effects.useClickSounds = true;
        settings.effects.custom = sound;
        settings.effects.volume = 1.0f;
        // The recording starts a while after the chronometer's origin.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        clock->Start();
    }
    void TearDown() override { Native::Services::Reset(); }

    // A second of silence on the chronometer's time line, from now on.
    boost::intrusive_ptr<Rv::AudioCaptureSourceWithEffects> Chain()
    {
        // 44100 / 50 = 882 frames make a packet of 20 ms, and 50 of them make the second. The
        // default sample function returns 0, so whatever sounds was added by the effects.
        ScriptedAudioSource::Options options;
        options.start = clock->GetCurrentTimeStamp().count();
        options.frames = RATE / 50;
        options.count = 50;
        boost::intrusive_ptr<Rv::AudioCaptureSourceWithEffects> effects(
            new Rv::AudioCaptureSourceWithEffects(new ScriptedAudioSource(options), clock));
        effects->SetSettings(settings, Rv::Provider());
        return effects;
    }

    void Click()
    {
        Native::InputEvent press;
        press.type = Native::InputEvent::Type::ButtonPress;
        press.button = Qt::RightButton;
        input->Emit(press);
        Native::InputEvent release = press;
        release.type = Native::InputEvent::Type::ButtonRelease;
        input->Emit(release);
    }

    // Chronometer time of the first sounding frame; -1 when silent throughout.
    static std::int64_t FirstSound(Proc::IStreamAudio& stream)
    {
        // The loop reads to the end even after a hit; the `found < 0` test just stops the scan of
        // samples. The time is the packet's own plus the frame's offset in microseconds: frame 441
        // adds 441 * 1000000 / 44100 = 10000.
        std::int64_t found = -1;
        while (auto packet = stream.Read())
        {
            // The chain must deliver interleaved 16-bit stereo, so index 2 * frame is the first
            // channel.
            const auto* samples = reinterpret_cast<const std::int16_t*>(packet->GetData());
            for (std::uint32_t frame = 0; frame < packet->GetSamplesCount() && found < 0; ++frame)
                if (samples[2 * frame] != 0)
                    found = packet->GetTimeStamp() + static_cast<std::int64_t>(frame) * 1000000 / RATE;
        }
        return found;
    }

    std::shared_ptr<Native::Testing::FakeInputSources> input = std::make_shared<Native::Testing::FakeInputSources>();
    std::shared_ptr<Rv::CaptureClock> clock = std::make_shared<Rv::CaptureClock>(std::make_shared<Time::Chronometer>());
    Rv::CaptureSettings settings;
};
} // namespace

TEST_F(ClickSoundsTest, ClickLandsAtTheChronometerTimeOfThePress)
{
    auto chain = Chain();
    // Puts the click about 300 ms into the scripted second. A wait longer than that second would
    // place it behind the last packet.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::int64_t before = clock->GetCurrentTimeStamp().count();
    Click();
    const std::int64_t after = clock->GetCurrentTimeStamp().count();
    const std::int64_t sounding = FirstSound(*chain);
    ASSERT_GE(sounding, 0);
    // A click can begin only on a frame, so the limits are widened by one frame, 1000000 / 44100 =
    // 22 microseconds.
    EXPECT_GE(sounding, before - 1000000 / RATE);
    EXPECT_LE(sounding, after + 1000000 / RATE);
}

TEST_F(ClickSoundsTest, EveryButtonClicksAndDisabledSoundsLeaveTheAudio)
{
    // Set before Chain(), which hands the settings to the effects source.
    settings.effects.useClickSounds = false;
    auto silent = Chain();
    Click();
    EXPECT_EQ(FirstSound(*silent), -1);

    settings.effects.useClickSounds = true;
    auto clicking = Chain();
    // A press without a release is enough to sound, and the middle button counts like the right
    // one that Click() uses.
    Native::InputEvent middle;
    middle.type = Native::InputEvent::Type::ButtonPress;
    middle.button = Qt::MiddleButton;
    input->Emit(middle);
    EXPECT_GE(FirstSound(*clicking), 0);
}

TEST_F(ClickSoundsTest, MissingSoundFileRecordsWithoutClicks)
{
    // A file that cannot be loaded must not make SetSettings throw; the audio then passes through
    // without clicks.
    settings.effects.custom = Rv::Testing::TestFolder() + "/no-such-click.wav";
    auto chain = Chain();
    Click();
    EXPECT_EQ(FirstSound(*chain), -1);
}
