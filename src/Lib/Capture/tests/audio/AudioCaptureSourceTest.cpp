// The leaf of the audio chains: which reader it opens for which input, and how it passes the
// reader's packets and failures on.

#include "AudioTestSupport.h"

#include "Capture/Audio/AudioCaptureSource.h"

#include "AudIOTesting/PulseTestServer.h"

#include <Korvel/Time/Chronometer.h>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

using namespace Korvel;
using Rv::AudioCaptureSource;
using Rv::ICaptureSource;
using Rv::Testing::ScriptedReaderFactory;

namespace
{
Rv::Provider Input(Rv::DeviceTypeId type, const std::string& uid)
{
    Rv::Provider provider;
    provider.type = type;
    provider.uid = uid;
    return provider;
}

// GoogleTest builds a new fixture object for every test, so the factory's counters start at zero
// and no reader is carried over from another test.
class AudioCaptureSourceTest : public ::testing::Test
{
protected:
    // Declared before `source`, whose initializer takes it: members are initialized in the order
    // of declaration. The test keeps its own pointer to count the readers and to decide which
    // inputs can be opened.
    std::shared_ptr<ScriptedReaderFactory> factory = std::make_shared<ScriptedReaderFactory>();
    boost::intrusive_ptr<AudioCaptureSource> source{
        new AudioCaptureSource(std::make_shared<Time::Chronometer>(), factory)};
    Rv::CaptureSettings settings;
};
} // namespace

TEST_F(AudioCaptureSourceTest, NullCollaboratorsAreRefused)
{
    // Written as try and catch because the message is compared too; EXPECT_THROW would check the
    // type alone.
    try
    {
        AudioCaptureSource(nullptr, factory);
        FAIL();
    }
    catch (const std::logic_error& e)
    {
        EXPECT_STREQ(e.what(), "NotNull can not initialized by null");
    }
    EXPECT_THROW(AudioCaptureSource(std::make_shared<Time::Chronometer>(), nullptr), std::logic_error);
}

TEST_F(AudioCaptureSourceTest, MicrophoneThatCannotBeOpenedFailsSetSettings)
{
    try
    {
        // The factory opens just the uids in `openableUids`, by default "mic", so it returns null
        // here and the source has to turn that into an exception.
        source->SetSettings(settings, Input(Rv::InputDevice, "unplugged"));
        FAIL();
    }
    catch (const ICaptureSource::InitializationException& e)
    {
        EXPECT_EQ(e.kind, ICaptureSource::KindAudio);
        EXPECT_EQ(GetDescription(e), "Can't create reader");
    }
}

TEST_F(AudioCaptureSourceTest, MicrophoneKeepsItsFirstReaderAndSystemSoundReplacesIt)
{
    source->SetSettings(settings, Input(Rv::InputDevice, "mic"));
    source->SetSettings(settings, Input(Rv::InputDevice, "mic"));
    // Two calls with the same microphone ask the factory once, so the second call keeps the open
    // reader.
    EXPECT_EQ(factory->deviceReaders, 1);

    boost::intrusive_ptr<AudioCaptureSource> system(new AudioCaptureSource(std::make_shared<Time::Chronometer>(), factory));
    system->SetSettings(settings, Input(Rv::SystemAudio, "rvtest.monitor"));
    system->SetSettings(settings, Input(Rv::SystemAudio, "rvtest.monitor"));
    // Here the second call opens a new reader. Both sources share the factory, so a device count
    // still at 1 shows that system sound did not fall back to a device.
    EXPECT_EQ(factory->systemReaders, 2);
    EXPECT_EQ(factory->deviceReaders, 1);
}

TEST_F(AudioCaptureSourceTest, SystemSoundFallsBackToTheDeviceWithItsUid)
{
    // The factory still counts the refused request. That is how the test sees that system sound is
    // tried first and the device with the same uid second.
    factory->systemAvailable = false;
    source->SetSettings(settings, Input(Rv::SystemAudio, "mic"));
    EXPECT_EQ(factory->systemReaders, 1);
    EXPECT_EQ(factory->deviceReaders, 1);
    EXPECT_EQ(source->GetProvider().uid, "mic");
}

TEST_F(AudioCaptureSourceTest, StartsOnceStopsOnlyWhenCapturingAndDescribesTheReader)
{
    // Without settings there is no reader yet: format and packet are null, and stopping has no
    // effect.
    EXPECT_FALSE(source->GetFormatCodec());
    EXPECT_FALSE(source->Read());
    source->StopCapture();

    settings.audio.quality = AudIO::AudioQuality22050Mono;
    source->SetSettings(settings, Input(Rv::InputDevice, "mic"));
    auto reader = factory->made.back();
    // The scripted reader reports 1234 at all times, so 0 here comes from the source itself, which
    // does not pass on the reader's duration before the capture starts.
    EXPECT_EQ(source->GetDuration(), 0);
    source->StopCapture();
    EXPECT_EQ(reader->stops, 0);
    source->StartCapture();
    // The second start must not reach the reader, whose counter would otherwise show 2.
    source->StartCapture();
    EXPECT_EQ(reader->starts, 1);
    EXPECT_TRUE(source->IsCapturing());
    EXPECT_EQ(source->GetDuration(), 1234);

    const auto format = source->GetFormatCodec();
    ASSERT_TRUE(format);
    EXPECT_EQ(format->GetSampleRate(), 22050);
    EXPECT_EQ(format->GetChannelLayout(), Conf::CH_LAYOUT_MONO);
    EXPECT_EQ(format->GetSampleFormat(), Conf::SAMPLE_FMT_S16);
    EXPECT_FALSE(source->DoesVolumeControlAvailable());

    EXPECT_TRUE(source->Read());
    source->StopCapture();
    EXPECT_EQ(reader->stops, 1);
    EXPECT_FALSE(source->IsCapturing());
}

TEST_F(AudioCaptureSourceTest, ReaderFailureBecomesReadExceptionOthersPass)
{
    source->SetSettings(settings, Input(Rv::InputDevice, "mic"));
    source->StartCapture();
    auto reader = factory->made.back();
    // The scripted reader clears the failure before throwing it, so it hits one Read and has to be
    // set again for the second case.
    reader->failure = [] { throw AudIO::AudioReader::Exception("device gone"); };
    try
    {
        source->Read();
        FAIL();
    }
    catch (const ICaptureSource::ReadException& e)
    {
        EXPECT_EQ(e.kind, ICaptureSource::KindAudio);
        EXPECT_EQ(GetDescription(e), "Can't read audio data");
    }
    reader->failure = [] { throw std::runtime_error("other"); };
    EXPECT_THROW(source->Read(), std::runtime_error);
}

// A microphone that is unplugged during the recording ends its input quietly: the recording goes
// on without its sound (the capture monitor tells the user).
TEST_F(AudioCaptureSourceTest, AMicrophoneThatLeftEndsItsInput)
{
    if (!AudIO::Testing::PulseTestServer::Instance().Available())
        GTEST_SKIP() << "needs the PulseAudio server of the test run";
    // The process id keeps the names apart when several test processes share a server. The pointer
    // lets the test remove the source in the middle of the recording.
    auto microphone = std::make_unique<AudIO::Testing::SineSource>("rvmic_leaving_" + std::to_string(::getpid()), 440);
    ASSERT_TRUE(microphone->Loaded());
    // Must come before SetSettings, or the factory refuses this uid as it does "unplugged".
    factory->openableUids.push_back(microphone->Name());
    source->SetSettings(settings, Input(Rv::InputDevice, microphone->Name()));
    source->StartCapture();
    auto reader = factory->made.back();
    // The device has to be gone before the reader fails: the same exception type otherwise becomes
    // a ReadException, as the test above expects.
    microphone.reset();
    reader->failure = [] { throw AudIO::AudioReader::Exception("stream killed"); };
    EXPECT_FALSE(source->Read());
    // The failure is used up by now and a reader still running would deliver a packet, so null
    // shows that the source remembers the end of its input.
    EXPECT_FALSE(source->Read()) << "and stays ended";
}
