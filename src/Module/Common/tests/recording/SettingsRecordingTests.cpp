// After OK with 15 fps and a new results folder, a recording by the capture engine with the
// settings the program then reads lands in that folder at 15 fps.

#include "MediaCheck.h"
#include "PagesTestSupport.h"
#include "RecordingRig.h"

#include "Korvel/Rv/CaptureSettings/CaptureSettings.h"
#include "Korvel/Rv/UserSettings/IUserSettingsController.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Lumetra/Testing/MovingContent.h"
#include "RvUiWidgets/SliderWithTickLabels.h"

#include <QTemporaryDir>

#include <algorithm>
#include <numeric>
#include <vector>

namespace
{
using namespace CommonModuleTesting;

class SettingsRecording : public SettingsPageRun
{
};

TEST_F(SettingsRecording, TheChosenRateAndFolderReachTheRecording)
{
    QTemporaryDir results;
    ASSERT_TRUE(results.isValid());
    OnPage(Rv::UI::Files, [&](Rv::UI::SettingsDialog* dialog, QWidget* files) {
        {
            FolderChooserAnswer chooser(results.path());
            QTest::mouseClick(Child<QPushButton>(files, "selectDirectoryResultsSave"), Qt::LeftButton);
        }
        auto* tabs = dialog->findChild<QTabWidget*>("tabWidget");
        Child<Rv::SliderWithTickLabels>(tabs->widget(Rv::UI::Video), "fpsBox")->SetCurrentIndex(2);
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
    });

    const Rv::CaptureSettings stored = CaptureSettings()->GetCaptureSettings();
    const QString folder = container->resolve<Rv::IUserSettingsController>()->GetPathsSettings()->GetResultsFolderPath();
    ASSERT_EQ(folder, results.path() + "/");
    ASSERT_DOUBLE_EQ(stored.video.frameRate, 15.0);

    Lumetra::Testing::MovingContent content{60};
    Recording::Rig rig;
    rig.settings.video.frameRate = stored.video.frameRate;
    const std::string file = (folder + "Recording.mkv").toStdString();
    rig.controller->Initialize(std::make_shared<Rv::Project>(Korvel::ioPath(file)), rig.settings,
                               {Recording::Rig::Screen()}, Rv::CaptureModeDefault);
    rig.controller->StartCapture();
    QTest::qWait(2000);
    rig.controller->StopCapture(Rv::CaptureStopReasonStop);

    const auto probe = Recording::Probe(file);
    ASSERT_FALSE(probe.contains("error")) << probe.dump();
    EXPECT_NEAR(Recording::Duration(probe), 2.0, 0.25);
    // 15 a second: never more pictures than that, and no two closer than a 15th of a second. (A
    // busy machine grabs fewer, on the same time slots: the count alone does not tell the rate.)
    EXPECT_LE(Recording::Packets(probe, "video"), 30 + 4);
    const std::vector<double> times = Recording::DecodedVideoTimes(file);
    ASSERT_GE(times.size(), 10u);
    std::vector<double> gaps(times.size());
    std::adjacent_difference(times.begin(), times.end(), gaps.begin());
    EXPECT_GT(*std::min_element(gaps.begin() + 1, gaps.end()), 1.0 / 15 - 0.005);
    EXPECT_TRUE(rig.errors.Errors().empty());
}
}
