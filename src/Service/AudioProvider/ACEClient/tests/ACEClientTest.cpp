// The ACE client over the component shim: with a scripted sound server for its states, and
// end to end against the private PulseAudio server of the test run.

#include "AudioProvider/ACEClient.h"
#include "AudioProvider/ACERegister.h"

#include "AudIOTesting/PulseTestServer.h"
#include "AudIOTesting/ToneDetector.h"

#include "Native/PulseConnection.h"

#include <Korvel/Time/Chronometer.h>

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <mutex>

using namespace Korvel;
using Rv::Service::ACEClient;

namespace
{
class ScriptedServer : public Native::IPulseBackend
{
public:
    std::optional<Native::PulseServerInfo> ServerInfo() override { return server; }
    std::optional<Native::PulseSinkInfo> SinkByName(const std::string& name) override
    {
        if (server && name == sink.name)
            return sink;
        return std::nullopt;
    }
    std::optional<Native::PulseSourceInfo> SourceByName(const std::string& name) override
    {
        if (server && name == monitor.name)
            return monitor;
        return std::nullopt;
    }
    std::optional<Native::PulseSourceInfo> SourceByIndex(std::uint32_t index) override
    {
        if (server && index == monitor.index)
            return monitor;
        return std::nullopt;
    }
    std::vector<Native::PulseSourceInfo> Sources() override
    {
        if (!server)
            return {};
        return {monitor};
    }

    void Run()
    {
        server = Native::PulseServerInfo{"pulseaudio", "16.1", "speakers", "speakers.monitor"};
        sink = Native::PulseSinkInfo{3, "speakers", "Speakers", "speakers.monitor"};
        monitor.index = 0;
        monitor.name = "speakers.monitor";
        monitor.description = "Monitor of Speakers";
        monitor.isMonitor = true;
        monitor.monitorOfSinkName = "speakers";
    }

    std::optional<Native::PulseServerInfo> server;
    Native::PulseSinkInfo sink;
    Native::PulseSourceInfo monitor;
};

class ErrorLines : public google::LogSink
{
public:
    ErrorLines() { google::AddLogSink(this); }
    ~ErrorLines() override { google::RemoveLogSink(this); }
    void send(google::LogSeverity severity, const char*, const char*, int, const struct ::tm*, const char* message,
              size_t length) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        (severity == google::GLOG_ERROR ? errors : infos).emplace_back(message, length);
    }
    std::mutex mutex;
    std::vector<std::string> errors;
    std::vector<std::string> infos;
};

class ACEClientWithScriptedServer : public ::testing::Test
{
protected:
    void SetUp() override { Native::SetPulseBackend(server); }
    void TearDown() override { Native::SetPulseBackend(nullptr); }
    std::shared_ptr<ScriptedServer> server = std::make_shared<ScriptedServer>();
};
} // namespace

TEST_F(ACEClientWithScriptedServer, WithoutServerNothingIsInstalledOrGrabbed)
{
    ACEClient client;
    EXPECT_FALSE(client.IsInstalled());
    EXPECT_FALSE(client.CanGrab());
    EXPECT_FALSE(client.CanUninstall());
    EXPECT_FALSE(client.IsInstallable());
    EXPECT_FALSE(client.CanInstall());
    ErrorLines lines;
    EXPECT_FALSE(client.Start());
    EXPECT_FALSE(client.IsGrabbing());
    ASSERT_EQ(lines.errors.size(), 1u);
    EXPECT_EQ(lines.errors[0], "The sound server does not answer") << "the device error alone, no prefix";
}

TEST_F(ACEClientWithScriptedServer, InstalledWhileTheServerAnswersButNeverInstallable)
{
    server->Run();
    ACEClient client;
    EXPECT_TRUE(client.IsInstalled());
    EXPECT_TRUE(client.CanGrab());
    EXPECT_TRUE(client.CanUninstall());
    EXPECT_FALSE(client.IsInstallable()) << "install and uninstall actions stay hidden";
    EXPECT_FALSE(client.CanInstall());
    ErrorLines lines;
    EXPECT_FALSE(client.Install());
    EXPECT_FALSE(client.Uninstall());
    EXPECT_EQ(lines.errors.size(), 2u);
}

TEST_F(ACEClientWithScriptedServer, StartMakesTheMonitorTheSystemDeviceOnce)
{
    server->Run();
    ACEClient client;
    EXPECT_FALSE(client.CreateReader(AudIO::AudioQuality44100Stereo, std::make_shared<Time::Chronometer>()));
    {
        ErrorLines lines;
        client.Stop();
        EXPECT_TRUE(lines.infos.empty()) << "Stop without Start logs nothing";
    }
    ErrorLines lines;
    ASSERT_TRUE(client.Start());
    EXPECT_TRUE(client.IsGrabbing());
    ASSERT_FALSE(lines.infos.empty());
    const std::string& created = lines.infos.back();
    EXPECT_NE(created.find("Created SystemDevice\n    ID=1\n    NAME=Monitor of Speakers\n    UID=speakers.monitor"),
              std::string::npos)
        << created;

    EXPECT_FALSE(client.Start());
    ASSERT_FALSE(lines.errors.empty());
    EXPECT_NE(lines.errors.back().find("ACE client is already active"), std::string::npos);

    client.Stop();
    EXPECT_FALSE(client.IsGrabbing());
    EXPECT_NE(lines.infos.back().find("Deleted SystemDevice\n    ID=1"), std::string::npos);
    EXPECT_FALSE(client.CreateReader(AudIO::AudioQuality44100Stereo, std::make_shared<Time::Chronometer>()));
    ASSERT_TRUE(client.Start()) << "the monitor is the system device again";
    EXPECT_NE(lines.infos.back().find("UID=speakers.monitor"), std::string::npos);
}

TEST(ACEClientTest, RegisterMakesOneWeakSingletonProvider)
{
    auto container = Rv::Service::ACE::Register().build();
    auto first = container->resolve<Rv::IAudioProvider>();
    ASSERT_TRUE(first);
    EXPECT_TRUE(std::dynamic_pointer_cast<ACEClient>(first));
    EXPECT_EQ(container->resolve<Rv::IAudioProvider>(), first);
    EXPECT_EQ(container->resolveAll<Rv::IAudioProvider>().size(), 1u);
}

TEST(ACEClientTest, ReadsTheToneOfTheDefaultSinkEndToEnd)
{
    using AudIO::Testing::PulseTestServer;
    if (!PulseTestServer::Instance().Available())
        GTEST_SKIP() << "no PulseAudio server (PULSE_SERVER) for this test";
    ASSERT_TRUE(PulseTestServer::Instance().WakeDefaultSink());
    AudIO::Testing::TonePlayer tone;
    ASSERT_TRUE(tone.Start(440.0, 0.5));

    ACEClient client;
    ASSERT_TRUE(client.CanGrab());
    ASSERT_TRUE(client.Start());
    auto reader = client.CreateReader(AudIO::AudioQuality48000Stereo, std::make_shared<Time::Chronometer>());
    ASSERT_TRUE(reader);
    reader->Start();
    std::vector<boost::intrusive_ptr<Proc::IDataAudio>> packets;
    bool found = false;
    for (int i = 0; i < 200 && !found; ++i)
    {
        packets.push_back(reader->Read());
        ASSERT_TRUE(packets.back());
        auto samples = AudIO::Testing::ChannelSamples(packets);
        if (samples.size() > 24000)
        {
            samples.erase(samples.begin(), samples.end() - 24000);
            found = AudIO::Testing::ToneAmplitude(samples, 48000, 440.0) > 0.25;
        }
    }
    reader->Stop();
    client.Stop();
    EXPECT_TRUE(found);
}
