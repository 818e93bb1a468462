// The audio-capture component shim and the device lookups against the private PulseAudio
// server of the test run (null sink "rvtest" as the default output), and without a server.

#include "Native/AceShim.h"
#include "Native/AudioDevices.h"
#include "Native/PulseConnection.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

using namespace Native;
using Clock = std::chrono::steady_clock;

namespace
{
class WithPulseServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetPulseBackend(nullptr);
        if (!PulseBackend()->ServerInfo())
            GTEST_SKIP() << "no PulseAudio server (PULSE_SERVER) for this test";
    }
    void TearDown() override { SetPulseBackend(nullptr); }
};

// A Unix socket that accepts connections and never answers.
class SilentServer
{
public:
    SilentServer()
    {
        m_path = (std::filesystem::temp_directory_path() / ("rv-silent-" + std::to_string(::getpid()))).string();
        ::unlink(m_path.c_str());
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, m_path.c_str(), sizeof(address.sun_path) - 1);
        m_listening = ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
                      && ::listen(m_socket, 4) == 0;
    }
    ~SilentServer()
    {
        ::close(m_socket);
        ::unlink(m_path.c_str());
    }
    bool Listening() const { return m_listening; }
    std::string Address() const { return "unix:" + m_path; }

private:
    std::string m_path;
    int m_socket = -1;
    bool m_listening = false;
};

std::chrono::milliseconds Since(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}
} // namespace

TEST_F(WithPulseServer, InstalledVersionIsTheServerVersionAndNothingIsInstallable)
{
    const std::optional<std::string> version = ACEGetInstalledVersion();
    ASSERT_TRUE(version);
    EXPECT_EQ(*version, PulseBackend()->ServerInfo()->version);
    EXPECT_FALSE(version->empty());
    EXPECT_FALSE(ACEGetInstallableVersion());

    std::optional<AceError> error;
    EXPECT_FALSE(ACEInstall(0, &error));
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->description.empty());
    error.reset();
    EXPECT_FALSE(ACEUninstall(0, &error));
    EXPECT_TRUE(error);
}

TEST_F(WithPulseServer, SystemDeviceIsTheMonitorOfTheDefaultSinkEveryTime)
{
    const std::string defaultSink = PulseBackend()->ServerInfo()->defaultSinkName;
    std::optional<AceError> error;
    const std::string first = ACECreateSystemDevice(0, &error);
    EXPECT_FALSE(error);
    EXPECT_EQ(first, defaultSink + ".monitor");
    ACEDeleteDevice(first);
    EXPECT_EQ(ACECreateSystemDevice(0, &error), first);
}

TEST_F(WithPulseServer, DevicesAreFoundByUidWithIdsAboveZero)
{
    PulseAudioDevices devices;
    const std::string monitor = ACECreateSystemDevice(0, nullptr);
    const std::uint32_t id = devices.DeviceIdForUid(monitor);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(id, PulseAudioDevices::DeviceIdFromSourceIndex(PulseBackend()->SourceByName(monitor)->index));
    EXPECT_FALSE(devices.DeviceName(id).empty());

    EXPECT_EQ(devices.DeviceIdForUid("no-such-source"), 0u);
    EXPECT_EQ(devices.DeviceIdForUid(""), 0u);
    EXPECT_EQ(devices.DeviceName(0), "");
    EXPECT_EQ(devices.DeviceName(100000), "");
    EXPECT_EQ(devices.SysfsPathForUid("no-such-source"), "");
}

TEST_F(WithPulseServer, SourceListMarksMonitors)
{
    bool monitorSeen = false;
    for (const PulseSourceInfo& source : PulseBackend()->Sources())
    {
        if (source.name == ACECreateSystemDevice(0, nullptr))
        {
            monitorSeen = true;
            EXPECT_TRUE(source.isMonitor);
            EXPECT_EQ(source.monitorOfSinkName, PulseBackend()->ServerInfo()->defaultSinkName);
        }
    }
    EXPECT_TRUE(monitorSeen);
}

TEST(AceShimWithoutServer, AnswersEmptyWithinTwoSeconds)
{
    SetPulseBackend(std::make_shared<PulseConnection>("unix:/nonexistent/rv-no-server"));
    const auto start = Clock::now();
    EXPECT_FALSE(ACEGetInstalledVersion());
    std::optional<AceError> error;
    EXPECT_EQ(ACECreateSystemDevice(0, &error), "");
    EXPECT_TRUE(error);
    EXPECT_EQ(PulseAudioDevices().DeviceIdForUid("rvtest.monitor"), 0u);
    EXPECT_LT(Since(start), std::chrono::milliseconds(2000));
    SetPulseBackend(nullptr);
}

TEST(AceShimWithoutServer, ServerThatNeverAnswersTimesOut)
{
    SilentServer server;
    ASSERT_TRUE(server.Listening());
    SetPulseBackend(std::make_shared<PulseConnection>(server.Address(), std::chrono::milliseconds(300)));
    const auto start = Clock::now();
    EXPECT_FALSE(ACEGetInstalledVersion());
    EXPECT_GE(Since(start), std::chrono::milliseconds(250));
    EXPECT_LT(Since(start), std::chrono::milliseconds(1500));
    SetPulseBackend(nullptr);
}
