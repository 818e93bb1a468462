// A microphone unplugged during a recording (its PulseAudio source removed): while the web camera
// is recorded, the loss of any device pauses the recording and asks whether it goes on without
// the camera or stops; without the camera the recording goes on without a question. Either way
// the recording is kept and plays to its end.

#include "MachineChanges.h"
#include "RecordingModuleRig.h"

#include "AudIOTesting/PulseTestServer.h"
#include "Korvel/Rv/CaptureSettings/CaptureAudioSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureWebCameraSettings.h"
#include "Korvel/Rv/CaptureSettings/ICaptureSettingsController.h"
#include "Korvel/Testing/LogCapture.h"

#include "MediaCheck.h"

#include <QCoreApplication>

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
    // The synthetic camera is recorded too (the microphone always is).
    bool withCamera;
    // The button clicked in the camera question.
    QString answer;
    bool asked;
    bool goesOn;
};

void PrintTo(const LossCase& test, std::ostream* out)
{
    *out << test.name;
}

constexpr const char* LOSS_LOG_LINE = "CaptureObserver::OnDeviceDisconnect()";

class MicrophoneLossTest : public testing::TestWithParam<LossCase>
{
protected:
    void SetUp() override
    {
        if (!AudIO::Testing::PulseTestServer::Instance().Available())
            GTEST_SKIP() << "needs the PulseAudio server of the test run";
    }
};

TEST_P(MicrophoneLossTest, AsksAboutTheRecordedCameraAndGoesOnOrStops)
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
    Testing::LogCapture log;

    ASSERT_TRUE(rig.Activate("Capture-FullscreenCapture"));
    ASSERT_TRUE(rig.WaitUntilRecordingControllable());
    ASSERT_TRUE(rig.engine.LastHad(Rv::InputDevice));
    ASSERT_EQ(rig.engine.LastHad(Rv::WebCamera), test.withCamera);

    microphone.reset(); // unplugged
    // The state has handled the loss (its log line), with the question or without.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Count(LOSS_LOG_LINE) > 0; }, RecordingModuleRig::WAIT_MS));
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.alerts.alerts.size(), test.asked ? 1u : 0u);
    if (test.goesOn)
    {
        ASSERT_TRUE(QTest::qWaitFor([&rig] { return rig.controller->IsCapturing() && !rig.controller->IsPaused(); },
                                    RecordingModuleRig::WAIT_MS))
            << "recording, not paused";
    }
    if (test.asked)
    {
        ASSERT_FALSE(rig.alerts.alerts.empty());
        const Util::ModalRequest& question = rig.alerts.alerts.front();
        EXPECT_EQ(question.text, QCoreApplication::translate("CaptureControllerWrapper",
                                                             "Long message about camera disconnected"))
            << "no device name, whichever device left";
        EXPECT_EQ(question.customButtons, (QStringList{"Continue Without Camera", "Stop Capture"}));
    }

    std::chrono::microseconds resumedAt{0};
    if (test.goesOn)
    {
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
    EXPECT_EQ(rig.AlertTexts().size(), test.asked ? 1 : 0) << rig.AlertTexts().join("\n").toStdString();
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
    {
        EXPECT_GT(Recording::DecodedVideoSeconds(path), std::chrono::duration<double>(resumedAt).count() + 1.0 / 30)
            << "resumed at " << std::chrono::duration<double>(resumedAt).count() << " s of the recording";
    }
}

const LossCase LOSS_CASES[] = {
    {"WithoutCameraGoesOnUnasked", false, "", false, true},
    // The state does not ask which device left: the camera question comes for a microphone too.
    {"WhileTheCameraRecordsGoesOn", true, "Continue Without Camera", true, true},
    {"WhileTheCameraRecordsStops", true, "Stop Capture", true, false},
};

INSTANTIATE_TEST_SUITE_P(Losses, MicrophoneLossTest, testing::ValuesIn(LOSS_CASES),
                         [](const testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

// The recorded web camera unplugged: the recording pauses and asks; it goes on without the
// camera or stops, as answered, and the file is kept either way.
class CameraLossTest : public testing::TestWithParam<LossCase>
{
};

TEST_P(CameraLossTest, PausesAndAsksWhetherToGoOnWithoutTheCamera)
{
    const LossCase& test = GetParam();
    MachineChanges machine;
    machine.ListTestCamera();
    RecordingModuleRig rig;
    const auto settings = rig.container->resolve<Rv::ICaptureSettingsController>();
    settings->GetAudioSettings()->SetMicrophoneEnabled(false);
    settings->GetAudioSettings()->SetSystemAudioEnabled(false);
    settings->GetWebCameraSettings()->SetWebCameraUid(CaptuRE::kTestCameraId);
    settings->GetWebCameraSettings()->SetWebCameraEnabled(true);
    rig.alerts.answers = QStringList{test.answer};
    Testing::LogCapture log;

    ASSERT_TRUE(rig.Activate("Capture-FullscreenCapture"));
    ASSERT_TRUE(rig.WaitUntilRecordingControllable());
    ASSERT_TRUE(rig.engine.LastHad(Rv::WebCamera));

    machine.cameras->SetDevices({}); // unplugged
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Count(LOSS_LOG_LINE) > 0; }, RecordingModuleRig::WAIT_MS))
        << "the recording state never heard of the camera's loss";
    QCoreApplication::processEvents();
    ASSERT_EQ(rig.alerts.alerts.size(), 1u);
    EXPECT_EQ(rig.alerts.alerts.front().text,
              QCoreApplication::translate("CaptureControllerWrapper", "Long message about camera disconnected"));
    if (test.goesOn)
    {
        ASSERT_TRUE(QTest::qWaitFor([&rig] { return rig.controller->IsCapturing() && !rig.controller->IsPaused(); },
                                    RecordingModuleRig::WAIT_MS))
            << "recording, not paused";
        rig.module->StopCapture();
    }
    ASSERT_TRUE(rig.WaitForRequest());
    EXPECT_EQ(rig.handler.requests.front(), "OnCapturingStopped(project)");
    EXPECT_EQ(rig.alerts.alerts.size(), 1u) << "asked once, and nothing else";
    EXPECT_EQ(rig.Files().size(), 1);
}

const LossCase CAMERA_LOSS_CASES[] = {
    {"GoesOn", true, "Continue Without Camera", true, true},
    {"Stops", true, "Stop Capture", true, false},
};

INSTANTIATE_TEST_SUITE_P(Losses, CameraLossTest, testing::ValuesIn(CAMERA_LOSS_CASES),
                         [](const testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });
}
