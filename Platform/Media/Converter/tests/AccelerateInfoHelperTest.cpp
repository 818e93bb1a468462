// The acceleration check: Velocopy only where the export can copy the recording's packets.

#include "CopyTestSupport.h"

#include <Korvel/Rv/Converter/CopyProbeTesting.h>

#include <Korvel/Proc/IFilterResize.h>
#include <Korvel/Proc/SettingsFilterFrameRate.h>
#include <Korvel/Proc/SettingsResizer.h>
#include <Korvel/Rv/Converter/AccelerateInfoHelper.h>
#include <Korvel/Rv/UserSettings/ConvertationSettings.h>
#include <Korvel/Testing/Settings/SettingsBundle.h>

#include <QElapsedTimer>

#include <atomic>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>

namespace
{
using namespace ConverterTesting;
using Korvel::Conf::IPreset;
using Korvel::Rv::AccelerateChecker::AccelerateInfoHelper;

// The conversion settings over a store of their own, with the Velocopy setting as given.
std::shared_ptr<Korvel::Rv::ConvertationSettings> Settings(bool velocopy)
{
    const Korvel::Testing::SettingsStores stores;
    auto settings = std::make_shared<Korvel::Rv::ConvertationSettings>(stores.application);
    settings->SetVelocopyEnabled(velocopy);
    return settings;
}

// Works on a copy of the catalogue's preset, so other tests see it unchanged. Only the first video
// slot is altered, so the preset needs at least one.
boost::intrusive_ptr<const IPreset> WithVideoSetting(const std::string& presetId,
                                                     const std::function<void(Korvel::Core::Property&)>& change)
{
    const auto preset = Catalogue()->GetPreset(presetId)->Copy();
    std::vector<std::uint32_t> video;
    preset->GetStreamIndices(IPreset::STREAM_TYPE_VIDEO, video);
    // A copy as well: `change` edits it, and it takes effect only through SetStreamSettings.
    Korvel::Core::Property settings = preset->GetStreamSettings(video.front());
    change(settings);
    preset->SetStreamSettings(video.front(), settings);
    return preset;
}

// Sets the project and waits for the copy check, which answers from a worker.
void Load(AccelerateInfoHelper& helper, const std::shared_ptr<const Korvel::Rv::IProject>& project)
{
    // The wait has to spin the event loop, as the answer is announced from there. A failed ASSERT
    // leaves only this function; the calling test goes on and is marked as failed.
    helper.SetProject(project);
    ASSERT_TRUE(SpinUntil([&] { return helper.IsCopyCheckFinished(); }, 30000));
}

class AccelerateInfoHelperTest : public ConverterTest
{
protected:
    // If the source cannot be made, the fatal failure here keeps the test body from running at
    // all.
    void SetUp() override
    {
        ConverterTest::SetUp();
        m_recording = KeyEverySecondSource();
        ASSERT_FALSE(m_recording.empty()) << "ffmpeg could not make the source";
    }
    // Path of the source made for the test. Tests that alter the recording, or need one not
    // checked before, work on a copy of it.
    std::string m_recording;
};

TEST_F(AccelerateInfoHelperTest, VelocopyOnlyForAPresetThatKeepsTheRecordingAsItIs)
{
    const auto halfSize = WithVideoSetting("mkv_h_264", [](Korvel::Core::Property& settings) {
        settings.SetChild(Korvel::Proc::IFilterResize::CLASS_ID) =
            Korvel::Proc::IFilterResize::Settings2Property(Korvel::Proc::SettingsResizer(
                Korvel::Proc::SettingsResizer::FRAME_SIZE_HALF_ORIGINAL, Korvel::Proc::SettingsResizer::MODE_AUTO, 0, 0));
    });
    // This preset and the next differ only in the rate they name, 15 or 30. Together they show
    // that naming a rate does not forbid the copy, only naming another one than the recording's.
    const auto otherRate = WithVideoSetting("mkv_h_264", [](Korvel::Core::Property& settings) {
        settings[Korvel::Proc::SettingsFilterFrameRate::CLASS_ID].SetChildT(
            Korvel::Conf::IFormatCodecVideo::TAG_FPS, boost::rational<long long>(15, 1));
    });
    const auto sameRate = WithVideoSetting("mkv_h_264", [](Korvel::Core::Property& settings) {
        settings[Korvel::Proc::SettingsFilterFrameRate::CLASS_ID].SetChildT(
            Korvel::Conf::IFormatCodecVideo::TAG_FPS, boost::rational<long long>(30, 1));
    });
    struct Case
    {
        const char* name;
        boost::intrusive_ptr<const IPreset> preset;
        // 1 stands for a copy, 0 for encoding.
        int expected;
    };
    const Case cases[] = {
        {"equal preset (Matroska)", Catalogue()->GetPreset("mkv_h_264"), 1},
        {"equal preset (MP4)", Catalogue()->GetPreset("mp4_h_264"), 1},
        {"the recording's own rate named", sameRate, 1},
        {"other codec", Catalogue()->GetPreset("webm_vp8"), 0},
        {"other size", halfSize, 0},
        {"other rate", otherRate, 0},
        {"no preset", nullptr, 0},
    };
    // One helper serves all cases: the recording is checked once, and the answers then differ by
    // preset alone.
    AccelerateInfoHelper helper(Settings(true));
    Load(helper, ProjectOf(m_recording));
    ASSERT_TRUE(helper.IsProjectValid());
    // EXPECT and the case's name let the remaining cases run after a failure and tell which one
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(helper.GetAccelerationInfo(c.preset), c.expected) << c.name;
}

TEST_F(AccelerateInfoHelperTest, NoVelocopyWhenForbiddenOrWithoutACopyableRecording)
{
    // The preset is one that gives 1 for this recording, so each 0 below comes from the single
    // condition its block changes.
    const auto preset = Catalogue()->GetPreset("mkv_h_264");

    AccelerateInfoHelper disabledByUser(Settings(true));
    Load(disabledByUser, ProjectOf(m_recording));
    disabledByUser.SetVelocopyUsageDisabled(true);
    EXPECT_EQ(disabledByUser.GetAccelerationInfo(preset), 0) << "disabled for this export";
    // Allowing it again brings back 1 without loading the project anew, so the switch does not
    // throw away the answer of the check.
    disabledByUser.SetVelocopyUsageDisabled(false);
    EXPECT_EQ(disabledByUser.GetAccelerationInfo(preset), 1) << "enabled again";

    AccelerateInfoHelper settingOff(Settings(false));
    Load(settingOff, ProjectOf(m_recording));
    EXPECT_EQ(settingOff.GetAccelerationInfo(preset), 0) << "the Velocopy setting is off";

    // Asked in three states: before any project, then after one was loaded and reset. Load waits
    // for the check, so the last 0 cannot come from an answer still on its way.
    AccelerateInfoHelper noProject(Settings(true));
    EXPECT_FALSE(noProject.IsProjectValid());
    EXPECT_EQ(noProject.GetAccelerationInfo(preset), 0) << "no project";
    Load(noProject, ProjectOf(m_recording));
    noProject.ResetProject();
    EXPECT_FALSE(noProject.IsProjectValid());
    EXPECT_EQ(noProject.GetAccelerationInfo(preset), 0) << "project reset";

    // A picture-in-picture recording is mixed from two files: nothing to copy.
    const std::string main = Target("pip_recording.mp4");
    // The recording gets a place of its own first; the project made from it then names the path
    // where the second picture's file has to lie.
    std::filesystem::copy_file(m_recording, main);
    const auto project = ProjectOf(main);
    std::filesystem::copy_file(m_recording, project->GetOutputFile(Korvel::MEDIA_TYPE_VIDEO, "pip").path.native());
    AccelerateInfoHelper pip(Settings(true));
    Load(pip, project);
    // The project counts as valid all the same, so the 0 that follows is about copying and not
    // about a recording that failed to load.
    EXPECT_TRUE(pip.IsProjectValid());
    EXPECT_EQ(pip.GetAccelerationInfo(preset), 0) << "picture-in-picture recording";

    // Pictures out of order (B-frames) cannot be continued by the recorder's kind of encoder.
    const std::string reordered = Target("reordered.mp4");
    // Makes 2 s at 30 pictures a second, 60 in all. Up to two B-frames in a row are allowed, so
    // packets are stored in another order than they are shown.
    ASSERT_TRUE(MediaFixtures::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=s=320x240:r=30:d=2", "-c:v", "libx264", "-preset",
                                          "medium", "-bf", "2", "-pix_fmt", "yuv420p"},
                                         reordered));
    AccelerateInfoHelper foreign(Settings(true));
    Load(foreign, ProjectOf(reordered));
    EXPECT_EQ(foreign.GetAccelerationInfo(preset), 0) << "reordered pictures";
}

// The copy check of a recording (it parses the file and opens encoders) runs once for all who ask,
// on a worker: SetProject returns at once, no acceleration is named until the answer is there, the
// answer is announced from the event loop, and an export of the same recording asks nothing again.
// A recording that changed is checked anew.
TEST_F(AccelerateInfoHelperTest, TheCopyCheckRunsOncePerRecordingOnAWorker)
{
    // A fresh copy, since an answer already known for the shared source would leave nothing to
    // count, and since its write time is changed further down.
    const std::string recording = Target("checked_once.mp4");
    std::filesystem::copy_file(m_recording, recording);
    std::mutex mutex;
    std::vector<std::thread::id> probes;
    std::promise<void> release;
    // Shared, because the hook below may run more than once and each call waits on it.
    std::shared_future<void> released = release.get_future().share();
    // The hook notes the thread of each check and then holds it. The limit of 5 s matters if
    // SetProject ran the check itself: the call would return late and fail the time limit below
    // instead of hanging the test.
    Korvel::Rv::Converting::SetCopyProbeGateForTesting([&, released] {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            probes.push_back(std::this_thread::get_id());
        }
        released.wait_for(std::chrono::seconds(5));
    });
    // Locked, as the list is filled from the worker while the test reads it.
    const auto probeCount = [&] {
        const std::lock_guard<std::mutex> lock(mutex);
        return probes.size();
    };
    const auto preset = Catalogue()->GetPreset("mkv_h_264");

    AccelerateInfoHelper first(Settings(true));
    AccelerateInfoHelper second(Settings(true));
    // A plain int is enough: the handler is called from the event loop, which this test spins on
    // its own thread. It is set on `first` only, so `second` adds nothing.
    int announced = 0;
    first.SetCopyCheckFinishedHandler([&] { ++announced; });
    QElapsedTimer clock;
    clock.start();
    // Both helpers ask for the same recording while the check is held, so the second has to join
    // the running check rather than start one.
    first.SetProject(ProjectOf(recording));
    second.SetProject(ProjectOf(recording));
    // 1000 ms lies well below the 5 s hold, so waiting for the check even once would show.
    EXPECT_LT(clock.elapsed(), 1000) << "SetProject waited for the copy check";
    EXPECT_FALSE(first.IsCopyCheckFinished());
    EXPECT_EQ(first.GetAccelerationInfo(preset), 0) << "Velocopy named before the check answered";

    // From here on the hook returns at once, also for later checks.
    release.set_value();
    ASSERT_TRUE(SpinUntil([&] { return announced == 1; }, 30000));
    EXPECT_TRUE(first.IsCopyCheckFinished());
    EXPECT_EQ(first.GetAccelerationInfo(preset), 1);
    ASSERT_TRUE(SpinUntil([&] { return second.IsCopyCheckFinished(); }, 30000));
    EXPECT_EQ(second.GetAccelerationInfo(preset), 1);

    // The export of that recording takes the same answer.
    Recorder recorder;
    Korvel::Rv::ConverterController controller(Factory());
    controller.RegisterEventHandler(&recorder);
    controller.Start(VideoRequest(recording, Target("checked_once_export.mkv"), "mkv_h_264"));
    // Read right after Start without spinning the event loop: with the answer known, the export
    // names the copy at once. The next test shows 0 here while the check is pending.
    EXPECT_EQ(controller.GetAccelerationType(), 1);
    ASSERT_TRUE(SpinUntil([&] { return recorder.Ends() > 0; }));
    // Still one check after two helpers and an export. An ASSERT, because front() below needs an
    // entry.
    ASSERT_EQ(probeCount(), 1u);
    EXPECT_NE(probes.front(), std::this_thread::get_id()) << "the check ran on the calling thread";

    // A recording written again is another recording.
    std::filesystem::last_write_time(recording, std::filesystem::last_write_time(recording) + std::chrono::seconds(5));
    // The bytes are the same and only the write time moved, by 5 s, so a second check shows that
    // the time counts when a recording is recognised.
    Load(first, ProjectOf(recording));
    EXPECT_EQ(probeCount(), 2u);
    // The hook refers to locals of this test, so it has to be gone before they are.
    Korvel::Rv::Converting::SetCopyProbeGateForTesting(nullptr);
}
}

namespace
{
// An export started while the copy check of its recording still runs: Start returns without the
// answer (the check is held until the export has started), the export waits for it on its own
// thread and then copies; one stopped before the answer ends at once, having written nothing.
TEST_F(AccelerateInfoHelperTest, AnExportStartedBeforeTheCopyCheckAnswersDecidesOnItsOwnThread)
{
    struct Case
    {
        const char* name;
        // Chooses whether Stop comes while the check is held, or the check is released and the
        // export runs to its end.
        bool stopBeforeTheAnswer;
        Korvel::Rv::IConverterObserver::StopReason end;
        bool written;
    };
    const Case cases[] = {
        {"answered later", false, Korvel::Rv::IConverterObserver::Finished, true},
        {"stopped first", true, Korvel::Rv::IConverterObserver::StoppedByUser, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case has its own file: with a shared one, the second case would find the first
        // one's answer and no check would be left to hold.
        const std::string recording = Target(std::string("pending_") + (c.stopBeforeTheAnswer ? "stop" : "go") + ".mp4");
        const std::string target = recording + ".mkv";
        std::filesystem::copy_file(m_recording, recording);
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        // Atomic, since the hook sets it on the thread of the check while the test polls it.
        std::atomic<bool> probing{false};
        Korvel::Rv::Converting::SetCopyProbeGateForTesting([released, &probing] {
            probing = true;
            // Held for up to 60 s, longer than the 30 s the test waits for a stop, so the hold
            // cannot run out and hide a stop that waits for the check.
            released.wait_for(std::chrono::seconds(60));
        });

        Recorder recorder;
        Korvel::Rv::ConverterController controller(Factory());
        controller.RegisterEventHandler(&recorder);
        controller.Start(VideoRequest(recording, target, "mkv_h_264"));
        // Start came back while the check is still held: it did not wait for the answer.
        ASSERT_TRUE(SpinUntil([&] { return probing.load(); }, 30000));
        // The export counts as running although it has not yet chosen between copying and
        // encoding.
        EXPECT_TRUE(controller.IsConverting());
        EXPECT_EQ(controller.GetAccelerationType(), 0) << "no way is chosen before the answer";
        if (c.stopBeforeTheAnswer)
        {
            controller.Stop();
            // The check is released only after this wait, so an end seen here came without its
            // answer.
            ASSERT_TRUE(SpinUntil([&] { return recorder.Ends() > 0; }, 30000)) << "the stop waited for the check";
            release.set_value();
        }
        else
        {
            release.set_value();
            // An export that fell back to encoding would never name 1; watching for its end too
            // lets the next line report that instead of running into the limit.
            ASSERT_TRUE(SpinUntil([&] { return controller.GetAccelerationType() == 1 || recorder.Ends() > 0; }, 30000));
            EXPECT_EQ(controller.GetAccelerationType(), 1) << "the recording was not copied";
            ASSERT_TRUE(SpinUntil([&] { return recorder.Ends() > 0; }, 600000));
        }
        // Gives events still queued a chance to reach the recorder before it is unregistered.
        SpinFor(50);
        controller.UnregisterEventHandler(&recorder);
        // An ASSERT, as the next line reads the value and needs it to be there.
        ASSERT_TRUE(recorder.stopReason.has_value());
        EXPECT_EQ(*recorder.stopReason, c.end);
        // After a stop the target must not exist at all, not even as an empty or partial file.
        EXPECT_EQ(std::filesystem::exists(target), c.written);
        // The hook refers to `probing`, which ends with this round of the loop, so it is removed
        // first.
        Korvel::Rv::Converting::SetCopyProbeGateForTesting(nullptr);
    }
}
}
