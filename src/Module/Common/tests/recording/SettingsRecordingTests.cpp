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
    EXPECT_NEAR(Recording::Packets(probe, "video"), 30, 4);
    EXPECT_TRUE(rig.errors.Errors().empty());
}
}
