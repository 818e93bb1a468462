// A microphone unplugged during a recording (its PulseAudio source removed): the recording pauses
// and the user is asked, by the microphone's name, whether it goes on without it or stops, also
// when the web camera is recorded too. Either way the recording is kept and plays to its end.

#include "MachineChanges.h"
#include "RecordingModuleRig.h"

#include "AudIOTesting/PulseTestServer.h"
#include "Korvel/Rv/CaptureSettings/CaptureAudioSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureWebCameraSettings.h"
#include "Korvel/Rv/CaptureSettings/ICaptureSettingsController.h"

#include "MediaCheck.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
using namespace Korvel;
using AudIO::Testing::SineSource;
using Testing::MachineChanges;
using Testing::RecordingModuleRig;

struct LossCase
{
    const char* name;
    // The synthetic camera is recorded too.
    bool withCamera;
    QString answer;
    bool goesOn;
};

void PrintTo(const LossCase& test, std::ostream* out)
{
    *out << test.name;
}

class MicrophoneLossTest : public testing::TestWithParam<LossCase>
{
protected:
    void SetUp() override
    {
        if (!AudIO::Testing::PulseTestServer::Instance().Available())
            GTEST_SKIP() << "needs the PulseAudio server of the test run";
    }

    // The name the recording gave its microphone input.
    static std::string MicrophoneName(const RecordingModuleRig& rig)
    {
        for (const Rv::Provider& input : rig.engine.starts.back())
            if (input.type == Rv::InputDevice)
                return input.name;
        return {};
    }
};

TEST_P(MicrophoneLossTest, AsksByNameAndGoesOnWithoutItOrStops)
{
    const LossCase& test = GetParam();
    auto microphone = std::make_unique<SineSource>("lumetra_lost_mic_" + std::to_string(::getpid()), 660);
    ASSERT_TRUE(microphone->Loaded());
    MachineChanges machine;
    machine.ListTestCamera();
    RecordingModuleRig rig;
    const auto settings = rig.container->resolve<Rv::ICaptureSettingsController>();
    settings->GetAudioSettings()->SetMicrophoneUids({QString::fromStdString(microphone->Name())});
    settings->GetAudioSettings()->SetMicrophoneEnabled(true);
    settings->GetWebCameraSettings()->SetWebCameraUid(CaptuRE::kTestCameraId);
    settings->GetWebCameraSettings()->SetWebCameraEnabled(test.withCamera);
    rig.alerts.answers = QStringList{test.answer};

    ASSERT_TRUE(rig.Activate("Capture-FullscreenCapture"));
    ASSERT_TRUE(rig.WaitUntilRecordingControllable());
    ASSERT_TRUE(rig.engine.LastHad(Rv::InputDevice));
    ASSERT_EQ(rig.engine.LastHad(Rv::WebCamera), test.withCamera);
    const QString name = QString::fromStdString(MicrophoneName(rig));

    microphone.reset(); // unplugged
    ASSERT_TRUE(QTest::qWaitFor([&rig] { return !rig.alerts.alerts.empty(); }, RecordingModuleRig::WAIT_MS));
    const Util::ModalRequest& question = rig.alerts.alerts.front();
    EXPECT_TRUE(question.text.contains("\"" + name + "\"")) << question.text.toStdString() << " / " << name.toStdString();
    EXPECT_EQ(question.customButtons, (QStringList{"Continue Without It", "Stop Capture"}));

    std::chrono::microseconds resumedAt{0};
    if (test.goesOn)
    {
        ASSERT_TRUE(QTest::qWaitFor([&rig] { return rig.controller->IsCapturing() && !rig.controller->IsPaused(); },
                                    RecordingModuleRig::WAIT_MS))
            << "resumed after the answer";
        // The recording goes on: another second of it, then the user stops. The file holds whole
        // frames only, so the wait takes a few frame intervals more than the second.
        resumedAt = rig.controller->GetCaptureDuration();
        const auto until = resumedAt + std::chrono::seconds(1) + std::chrono::milliseconds(100);
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.controller->GetCaptureDuration() >= until; },
                                    RecordingModuleRig::WAIT_MS));
        rig.module->StopCapture();
    }
    ASSERT_TRUE(rig.WaitForRequest());
    EXPECT_EQ(rig.handler.requests.front(), "OnCapturingStopped(project)") << "the editor follows";
    EXPECT_EQ(rig.AlertTexts().size(), 1) << rig.AlertTexts().join("\n").toStdString();
    const QStringList files = rig.Files();
    ASSERT_EQ(files.size(), 1);
    const std::string path = rig.results.filePath(files.first()).toStdString();
    const Recording::Run decoded = Recording::Decode(path);
    EXPECT_EQ(decoded.exitCode, 0);
    EXPECT_EQ(decoded.err, "");
    const auto probe = Recording::Probe(path);
    EXPECT_GT(Recording::Packets(probe, "audio"), 0) << "the microphone's sound up to its loss is kept";
    // The part after the answer is in the file: its last frame comes after the resume by more than
    // a frame slot (the recording's 30 frames per second). How long the recording ran before the
    // loss is not the test's to choose, and a machine too busy for the frame rate drops frames,
    // the last ones too: no fixed length is asked for.
    if (test.goesOn)
        EXPECT_GT(Recording::DecodedVideoSeconds(path), std::chrono::duration<double>(resumedAt).count() + 1.0 / 30)
            << "resumed at " << std::chrono::duration<double>(resumedAt).count() << " s of the recording";
}

INSTANTIATE_TEST_SUITE_P(Answers, MicrophoneLossTest,
                         testing::Values(LossCase{"GoOn", false, "Continue Without It", true},
                                         LossCase{"Stop", false, "Stop Capture", false},
                                         // The camera question is for the camera only.
                                         LossCase{"GoOnWhileTheCameraRecords", true, "Continue Without It", true}),
                         [](const testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });
}
