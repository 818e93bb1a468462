// How a start of a recording goes when something stands in its way, answered through the modal
// responder as a user answers the alerts: what the user is shown, whether the recording runs
// (and with which inputs), what the module asks of the runner and what the results folder holds.

#include "MachineChanges.h"
#include "RecordingModuleRig.h"

#include "Support/LinkRecorder.h"
#include "Support/ShownText.h"

#include "Capture/Messages.h"
#include "Korvel/Rv/CaptureSettings/CaptureWebCameraSettings.h"
#include "Korvel/Rv/Module/Capturing/CapturePresetIds.h"
#include "AreaSelector/ISelector.h"
#include "Korvel/Rv/CaptureSettings/ICaptureSettingsController.h"

#include "MediaCheck.h"
#include "Native/Privacy.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace Korvel;
using Testing::MachineChanges;
using Testing::RecordingModuleRig;
using Testing::BROKEN_CAMERA;

struct StartCase
{
    const char* name;
    const char* preset;
    // Prepares the machine and the program's settings.
    std::function<void(MachineChanges&, RecordingModuleRig&)> arrange;
    // The buttons the user clicks, the first one an alert offers.
    QStringList answers;
    // The one alert the user sees, as a pattern of its text; empty: no alert at all.
    QString alert;
    // A button that alert offers besides.
    QString offers;
    // The recording runs (else the launcher comes back and nothing is recorded).
    bool records;
    // Links opened from the alert.
    QStringList links;
};

void PrintTo(const StartCase& test, std::ostream* out)
{
    *out << test.name;
}

QString Exactly(const QString& text)
{
    return QRegularExpression::anchoredPattern(QRegularExpression::escape(text));
}

// The silent preset of the first screen stands for the silent presets of every screen.
std::string PresetId(const std::string& preset)
{
    if (preset != "Capture-FullscreenSilentCapture")
        return preset;
    const std::string screen = QGuiApplication::screens().front()->name().toStdString();
    return Rv::Module::Capturing::FullscreenSilentCapturePresetId(screen, 0);
}

void EnableBrokenCamera(RecordingModuleRig& rig)
{
    const auto camera = rig.container->resolve<Rv::ICaptureSettingsController>()->GetWebCameraSettings();
    camera->SetWebCameraEnabled(true);
    camera->SetWebCameraUid(BROKEN_CAMERA);
}

// Recordings of the default names for the next half minute are there already.
void OccupyDefaultNames(const QString& folder)
{
    const QDateTime now = QDateTime::currentDateTime();
    for (int second = -2; second <= 30; ++second)
    {
        QFile file(QDir(folder).filePath("Recording " + now.addSecs(second).toString("yyyy-MM-dd HH.mm.ss") + ".mkv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("an earlier recording");
    }
}

const char* const NOT_ENOUGH_SPACE = "Could not start recording because there is not enough disk space.";

const StartCase START_CASES[] = {
    {"UnwritableResultsFolder", "Capture-FullscreenCapture",
     [](MachineChanges&, RecordingModuleRig& rig) {
         // Below a plain file no folder can ever be made, whoever runs the test.
         QFile plain(rig.results.filePath("plain"));
         ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
         rig.container->resolve<Rv::PathsSettings>()->SetResultsFolderPath(rig.results.filePath("plain/Videos"));
     },
     {"File Preferences"}, Exactly(Rv::Messages::GetInvalidDestinationPathMessage()), "Cancel", false,
     {"rvm://ShowSettingsDialog/Files"}},
    {"ExistingProject", "Capture-FullscreenCapture",
     [](MachineChanges&, RecordingModuleRig& rig) { OccupyDefaultNames(rig.results.path()); },
     {}, "^The project .*/Recording [0-9 .-]+\\.mkv already exists$", "", false, {}},
    {"FailingCameraStopped", "Capture-FullscreenCapture",
     [](MachineChanges&, RecordingModuleRig& rig) { EnableBrokenCamera(rig); }, {"Stop Capture"},
     Exactly(Rv::Messages::GetCameraCaptureInitErrorMessage()), "Continue Without Camera", false, {}},
    {"FailingCameraContinued", "Capture-FullscreenCapture",
     [](MachineChanges&, RecordingModuleRig& rig) { EnableBrokenCamera(rig); }, {"Continue Without Camera"},
     Exactly(Rv::Messages::GetCameraCaptureInitErrorMessage()), "Stop Capture", true, {}},
    {"FailingCameraSilent", "Capture-FullscreenSilentCapture",
     [](MachineChanges&, RecordingModuleRig& rig) { EnableBrokenCamera(rig); },
     {}, "", "", true, {}},
    {"NoUsableEncoder", "Capture-FullscreenCapture",
     [](MachineChanges& machine, RecordingModuleRig&) { machine.DisableVideoEncoders(); },
     {}, Exactly(Rv::Messages::GetCodecErrorMessage()), "", false, {}},
    {"FreeSpaceAtTheStartLimit", "Capture-FullscreenCapture",
     [](MachineChanges& machine, RecordingModuleRig&) { machine.SetFreeBytes(200000000); }, {},
     "^" + QRegularExpression::escape(NOT_ENOUGH_SPACE), "File Preferences", false, {}},
    {"FreeSpaceOneByteAboveTheStartLimit", "Capture-FullscreenCapture",
     [](MachineChanges& machine, RecordingModuleRig&) { machine.SetFreeBytes(200000001); }, {}, "", "", true, {}},
};

class StartCaseTest : public testing::TestWithParam<StartCase>
{
};

TEST_P(StartCaseTest, ShowsWhatStandsInTheWayAndRecordsOnlyWhenItMay)
{
    const StartCase& test = GetParam();
    MachineChanges machine;
    Testing::LinkRecorder links;
    RecordingModuleRig rig;
    test.arrange(machine, rig);
    if (HasFatalFailure())
        return;
    rig.alerts.answers = test.answers + rig.alerts.answers;
    const QStringList before = rig.Files();

    const bool started = rig.Activate(PresetId(test.preset));

    const QStringList texts = rig.AlertTexts();
    if (test.alert.isEmpty())
        EXPECT_TRUE(texts.isEmpty()) << texts.join("\n").toStdString();
    else
    {
        ASSERT_EQ(texts.size(), 1) << texts.join("\n").toStdString();
        EXPECT_TRUE(QRegularExpression(test.alert).match(texts.first()).hasMatch()) << texts.first().toStdString();
        if (!test.offers.isEmpty())
        {
            EXPECT_TRUE(rig.alerts.alerts.front().buttonTexts.contains(test.offers))
                << rig.alerts.alerts.front().buttonTexts.join(", ").toStdString();
        }
    }
    EXPECT_EQ(links.opened, Testing::LinkRecorder::AsOpened(test.links));

    if (!test.records)
    {
        EXPECT_FALSE(started);
        // No area was ever selected: the configuring state comes back with the default one.
        EXPECT_TRUE(rig.handler.requests.empty()) << "the module stays, to be configured again";
        EXPECT_TRUE(rig.module->IsActivated());
        EXPECT_EQ(rig.factory->GetAreaSelector()->GetSelectedArea().rect.size(), QSize(640, 360));
        EXPECT_FALSE(rig.controller->IsCapturing());
        EXPECT_TRUE(rig.engine.starts.empty());
        EXPECT_FALSE(rig.guard->IsLocked());
        EXPECT_EQ(rig.Files(), before) << "nothing is left in the results folder";
        return;
    }
    EXPECT_TRUE(started);
    ASSERT_TRUE(rig.WaitUntilRecordingControllable());
    EXPECT_FALSE(rig.engine.LastHad(Rv::WebCamera)) << "the camera is left out";
    EXPECT_TRUE(rig.engine.LastHad(Rv::Screen));
    rig.module->StopCapture();
    ASSERT_FALSE(rig.handler.requests.empty());
    EXPECT_EQ(rig.handler.requests.front(), "OnCapturingStopped(project)") << "the editor follows";
    const QStringList files = rig.Files();
    ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString();
    const Recording::Run decoded = Recording::Decode(rig.results.filePath(files.first()).toStdString());
    EXPECT_EQ(decoded.exitCode, 0);
    EXPECT_EQ(decoded.err, "");
}

INSTANTIATE_TEST_SUITE_P(Starts, StartCaseTest, testing::ValuesIn(START_CASES),
                         [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });
}

namespace
{
// The results folder is the user's choice, its path may hold anything: the alert about an existing
// project shows the path as text, never as markup with live links.
TEST(StartCaseNames, AProjectPathIsShownLiterally)
{
    for (const QString& name : Testing::NamesLikeMarkup())
    {
        SCOPED_TRACE(name.toStdString());
        RecordingModuleRig rig;
        // A '/' in the name makes folders of its parts; the path holds the name all the same.
        const QString folder = QDir::cleanPath(rig.results.path() + "/" + name);
        ASSERT_TRUE(QDir().mkpath(folder));
        rig.container->resolve<Rv::PathsSettings>()->SetResultsFolderPath(folder);
        OccupyDefaultNames(folder);
        if (HasFatalFailure())
            return;

        EXPECT_FALSE(rig.Activate("Capture-FullscreenCapture"));
        ASSERT_EQ(rig.alerts.alerts.size(), 1u) << rig.AlertTexts().join("\n").toStdString();
        const Testing::ShownText shown = Testing::Shown(rig.alerts.alerts.front());
        EXPECT_TRUE(shown.text.contains(folder)) << shown.text.toStdString();
        EXPECT_TRUE(shown.text.endsWith(" already exists")) << shown.text.toStdString();
        EXPECT_FALSE(shown.hasLink);
    }
}
}

namespace
{
// Every preset of the module passes the screen-recording permission first: refused or not
// decided yet, the system is asked, the module closes and no state starts anything; once
// granted, the same preset records.
TEST(StartCasePermission, APresetWaitsForTheScreenRecordingPermission)
{
    struct Reset
    {
        Reset() { Native::PrivacyStore::Instance().Reset(); }
        ~Reset() { Native::PrivacyStore::Instance().Reset(); }
    } reset;
    Native::PrivacyStore& store = Native::PrivacyStore::Instance();
    for (const char* preset : {"Capture-FullscreenCapture", "Capture-RegionCapture"})
        for (const int status : {Native::kAccessRefused, Native::kAccessNotDetermined})
        {
            SCOPED_TRACE(testing::Message() << preset << ", status " << status);
            store.Reset();
            store.Set(Native::kPrivacyScreenRecording, status);
            RecordingModuleRig rig;
            EXPECT_FALSE(rig.Activate(preset));
            EXPECT_EQ(store.RequestCount(Native::kPrivacyScreenRecording), 1);
            EXPECT_EQ(rig.handler.requests, std::vector<std::string>{"CloseRequest"});
            EXPECT_FALSE(rig.factory->GetAreaSelector()->IsVisible()) << "no area selection";
            QTest::qWait(400); // past the engine's start delay
            EXPECT_TRUE(rig.engine.starts.empty());
            EXPECT_TRUE(rig.Files().isEmpty());
        }

    store.Reset();
    RecordingModuleRig rig;
    ASSERT_TRUE(rig.Activate("Capture-FullscreenCapture"));
    EXPECT_TRUE(QTest::qWaitFor([&rig] { return !rig.engine.starts.empty(); }, RecordingModuleRig::WAIT_MS));
    EXPECT_EQ(store.RequestCount(Native::kPrivacyScreenRecording), 0);
}
}
