/*
 * Plays the clip against PulseAudio servers and checks that the sound sets the pace of the
 * picture, that the volume reaches the server, and that the picture goes on by a steady clock when
 * the server is absent or dies. The player uses the server named when it is made, so a test puts
 * its server or override in place before MakePlayer(). A log sink counts the changes to the steady
 * clock, which tells a run paced by sound from one that merely looks right. The last test drives
 * the audio renderer alone, without a player.
 */
#include "PlayerTestSupport.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/SampleInfo.h>
#include <Korvel/Player/IAudioOutputDevice.h>
#include <Korvel/Player/IPlayerSystem.h>
#include <Lumetra/Testing/MediaFixtures.h>
#include <Lumetra/Testing/SilentSoundServer.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <optional>
#include <thread>

using namespace Korvel;
using namespace PlayerTesting;
using Player::IPlayerControl;
using std::chrono::milliseconds;
using Lumetra::Testing::SilentSoundServer;
using Lumetra::Testing::SoundServerOverride;

namespace
{

// Warnings that the picture went over to the steady clock.
class ClockWarnings final : public google::LogSink
{
public:
    // glog keeps the bare pointer, so the destructor has to take it out again. Counting starts
    // here, which is why the tests create this object before they play.
    ClockWarnings() { google::AddLogSink(this); }
    ~ClockWarnings() override { google::RemoveLogSink(this); }
    void send(google::LogSeverity severity, const char*, const char*, int, const struct ::tm*, const char* message,
              size_t length) override
    {
        // The text is taken by its length, as glog does not promise a terminating zero. The match
        // is on the words of the warning, so rewording the player's message changes the counts
        // below.
        if (severity == google::GLOG_WARNING && std::string(message, length).find("steady clock") != std::string::npos)
            ++m_count;
    }
    int Count() const { return m_count; }

private:
    // Atomic because send() runs on whichever thread logs, while the test reads the count from its
    // own.
    std::atomic<int> m_count{0};
};


// A sound server of the test's own, with a null sink, that the test can kill.
class OwnSoundServer
{
public:
    OwnSoundServer()
    {
        const QString socket = m_folder.path() + "/native";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The private runtime and home folders keep this server apart from the user's own, its
        // sockets and its settings.
        environment.insert("XDG_RUNTIME_DIR", m_folder.path());
        environment.insert("HOME", m_folder.path());
        environment.remove("PULSE_SERVER");
        m_server.setProcessEnvironment(environment);
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // -n leaves out the default start-up script, so just the two modules named here are
        // loaded. Without the idle setting the server could leave by itself before a client comes,
        // and the null sink gives it an output on machines without sound hardware.
        m_server.start("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "--system=false",
                                      "--use-pid-file=false", "--log-target=stderr", "-L",
                                      "module-native-protocol-unix socket=" + socket + " auth-anonymous=1", "-L",
                                      "module-null-sink sink_name=vanishing"});
        m_server.waitForStarted(5000);
        // The process counts as started before it listens, so wait for its socket file too, for at
        // most 100 x 50 ms = 5 s.
        for (int tries = 0; tries < 100 && !QFileInfo::exists(socket); ++tries)
            std::this_thread::sleep_for(milliseconds(50));
        m_address = "unix:" + socket.toStdString();
    }
    ~OwnSoundServer() { Kill(); }
    bool IsRunning() const { return m_server.state() == QProcess::Running && !m_address.empty(); }
    const std::string& Address() const { return m_address; }
    void Kill()
    {
        // The destructor comes here again after a test has killed the server, and then there is
        // nothing left to do.
        if (m_server.state() == QProcess::NotRunning)
            return;
        // A hard kill gives the server no chance to close its streams in order, which is the
        // sudden loss the test wants.
        m_server.kill();
        m_server.waitForFinished(5000);
    }

private:
    // Declared before the process so that it is destroyed after it: the folder holds the socket of
    // the running server.
    QTemporaryDir m_folder;
    QProcess m_server;
    std::string m_address;
};

// The volume in percent of the first sink input of the default server; empty when there is none.
std::optional<int> SinkInputVolume()
{
    QProcess pactl;
    pactl.start("pactl", {"list", "sink-inputs"});
    if (!pactl.waitForFinished(5000))
        return std::nullopt;
    const QString listing = QString::fromUtf8(pactl.readAllStandardOutput());
    // The listing has lines such as "Volume: front-left: 19661 / 30%", from which 30 is captured.
    // Just the first match counts, so another client playing on the same server could be measured
    // instead.
    const auto match = QRegularExpression(R"(Volume: front-left: \d+ /\s*(\d+)%)").match(listing);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

// Strictly rising: {3, 5, 6} passes, as a frame may be skipped, but {3, 3, 4} fails, as none may
// be shown twice.
bool Rising(const std::vector<int>& indices, std::size_t atLeast)
{
    return indices.size() >= atLeast && std::is_sorted(indices.begin(), indices.end()) &&
           std::adjacent_find(indices.begin(), indices.end()) == indices.end();
}
}

class PulsePlaybackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_clip = IndexedClip();
        ASSERT_FALSE(m_clip.empty());
    }

    void TearDown() override
    {
        // The observer is a member of the fixture, so it has to leave the registry while it still
        // exists. There is no player when the test was skipped before making one.
        if (m_system)
            m_system->GetObserverRegistry()->UnregisterObserver(&m_events);
        m_system.reset();
        m_device.reset();
    }

    // A player with sound at time 0; the sound server is the one PULSE_SERVER names now.
    void MakePlayer()
    {
        m_system = Player::CreatePlayerSystem();
        m_device = Player::CreateAudioOutputDevice();
        m_system->GetObserverRegistry()->RegisterObserver(&m_events);
        auto setup = m_system->GetOutputSetup();
        setup->SetAudioRenderer(m_device->GetAudioRenderer());
        setup->SetVideoRenderer(m_shown);
        setup->SetStreams(DecodeVideo(m_clip), DecodeAudio(m_clip));
        // The seek brings the first picture up before play starts. Clearing the list after it
        // leaves just the frames that playing shows.
        m_system->GetPlayerControl()->Seek(At(0));
        ASSERT_TRUE(m_system->GetPlayerControl()->WaitSeekCompleted());
        m_shown->Clear();
    }

    IPlayerControl& Control() { return *m_system->GetPlayerControl(); }

    std::string m_clip;
    Events m_events;
    boost::intrusive_ptr<ShownFrames> m_shown{new ShownFrames()};
    boost::intrusive_ptr<Player::IAudioOutputDevice> m_device;
    boost::intrusive_ptr<Player::IPlayerSystem> m_system;
};

TEST_F(PulsePlaybackTest, VolumeIsTheSinkInputVolume)
{
    if (!std::getenv("PULSE_SERVER"))
        GTEST_SKIP() << "needs the test script's sound server";
    MakePlayer();
    auto& volume = *m_device->GetVolumeControl();
    volume.SetVolume(30); // before the stream exists
    Control().Play();
    for (const int level : {30, 0, 50, 100})
    {
        SCOPED_TRACE(level);
        volume.SetVolume(level);
        EXPECT_EQ(volume.GetVolume(), level);
        std::optional<int> seen;
        // The server takes the change a little later, so ask up to 40 times, 25 ms apart. An empty
        // result differs from any level, so the loop also goes on while the stream does not exist
        // yet.
        for (int tries = 0; tries < 40 && seen != level; ++tries)
        {
            std::this_thread::sleep_for(milliseconds(25));
            seen = SinkInputVolume();
        }
        EXPECT_EQ(seen, level);
    }
    // Values above the range are cut to 100, not refused.
    volume.SetVolume(140);
    EXPECT_EQ(volume.GetVolume(), 100);
}

TEST_F(PulsePlaybackTest, PictureFollowsTheSoundClock)
{
    if (!std::getenv("PULSE_SERVER"))
        GTEST_SKIP() << "needs the test script's sound server";
    ClockWarnings warnings;
    MakePlayer();
    Control().Play();
    std::this_thread::sleep_for(milliseconds(1000));
    // The picture is read before the sound. If the last index is 8, its frame starts at 800000 us,
    // and a played time up to 920000 passes: one frame of 100 ms and 20 ms of slack.
    const auto shown = m_shown->Indices();
    const auto heard = m_device->GetAudioRenderer()->GetPlayedTime();
    EXPECT_TRUE(Rising(shown, 4)) << shown.size();
    ASSERT_FALSE(shown.empty());
    ASSERT_TRUE(heard);
    // The frame on display is the one whose span holds the sound being heard.
    EXPECT_NEAR(shown.back() * 100000, *heard, 100000 + 20000);
    // Without this the test could pass on the steady clock, which keeps nearly the same pace.
    EXPECT_EQ(warnings.Count(), 0);
}

TEST_F(PulsePlaybackTest, WithoutASoundServerThePictureMovesOnASteadyClock)
{
    ClockWarnings warnings;
    QTemporaryDir nowhere;
    // The path lies in an empty folder, so no server can be listening there.
    SoundServerOverride override("unix:" + nowhere.path().toStdString() + "/native");
    MakePlayer();
    // Two plays, each expected to try the sound, fail and warn once. In 700 ms about 7 frames are
    // due, and 5 are enough.
    for (const std::int64_t from : {0, 1000000})
    {
        SCOPED_TRACE(from);
        Control().Seek(At(from));
        ASSERT_TRUE(Control().WaitSeekCompleted());
        m_shown->Clear();
        Control().Play();
        std::this_thread::sleep_for(milliseconds(700));
        Control().Pause();
        EXPECT_TRUE(Rising(m_shown->Indices(), 5));
    }
    // Sound is tried again at every play.
    EXPECT_EQ(warnings.Count(), 2);
}

TEST_F(PulsePlaybackTest, SoundServerVanishingMidPlayKeepsThePictureMoving)
{
    OwnSoundServer server;
    ASSERT_TRUE(server.IsRunning());
    ClockWarnings warnings;
    SoundServerOverride override(server.Address());
    MakePlayer();
    Control().Play();
    std::this_thread::sleep_for(milliseconds(500));
    // No warning so far shows that the sound of this server was setting the pace before it is
    // killed.
    EXPECT_EQ(warnings.Count(), 0);
    server.Kill();
    // Cleared after the kill, so the frames counted below were all shown without the server. The
    // 800 ms end well inside the three-second clip.
    m_shown->Clear();
    std::this_thread::sleep_for(milliseconds(800));
    EXPECT_TRUE(Rising(m_shown->Indices(), 5)) << m_shown->Indices().size();
    // The change is reported once, not again for each later frame.
    EXPECT_EQ(warnings.Count(), 1);
}

// The window sets the volume while the sound output waits for a server that does not answer: the
// volume is taken at once, and the open applies it once its stream exists. This open would wait an
// hour; only the server's going away ends it, after the volume change came back, so a volume change
// that waited for the open could never come back first.
TEST(PulseRendererTest, TheVolumeIsTakenWhileTheOpenWaitsForTheServer)
{
    SilentSoundServer server;
    ASSERT_TRUE(server.Listening());
    SoundServerOverride override(server.Address());
    const auto device = Player::CreateAudioOutputDevice(std::chrono::hours(1));
    const auto renderer = device->GetAudioRenderer();
    std::promise<bool> opened;
    std::future<bool> openEnd = opened.get_future();
    std::thread opener([&] {
        opened.set_value(
            renderer->Open(Conf::SampleInfo::Init(Conf::SAMPLE_FMT_S16, 48000, Conf::CH_LAYOUT_STEREO), 0));
    });
    // From here the open is known to have reached the server, so the volume change really meets an
    // open in progress.
    ASSERT_TRUE(server.WaitForClient());
    std::promise<void> taken;
    std::future<void> volumeTaken = taken.get_future();
    // On a thread of its own, so a volume change that blocks becomes a failed check after 60 s
    // instead of a hung test.
    std::thread window([&] {
        device->GetVolumeControl()->SetVolume(40);
        taken.set_value();
    });
    EXPECT_EQ(volumeTaken.wait_for(std::chrono::seconds(60)), std::future_status::ready)
        << "setting the volume waited for the open";
    // A zero wait just looks at the state. The open must still be pending, or the volume change
    // would have proved nothing.
    EXPECT_EQ(openEnd.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << "the open gave up early";
    EXPECT_EQ(device->GetVolumeControl()->GetVolume(), 40);
    server.HangUp();
    EXPECT_EQ(openEnd.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "the open outlived its server";
    // Joined after the hang-up, because the open can end only then, and with it a volume change
    // that did wait for it.
    window.join();
    opener.join();
    EXPECT_FALSE(openEnd.get());
}
