// A scheduled record through the program's own recording module and scheduling extension, on two
// screens side by side (Xorg dummy: DUMMY0 1280x800 primary, DUMMY1 1024x768 right of it): the
// recording starts by itself at its time, holds the second screen only and ends after its
// duration, without anyone answering anything. Run through run_on_two_screens.

#include "States/RecordingModuleRig.h"

#include "Korvel/Rv/Extension/IExtension.h"
#include "Korvel/Rv/Module/Capturing/CapturePresetIds.h"
#include "Korvel/Rv/Scheduler/ICaptureSchedulerSettings.h"
#include "Korvel/Rv/Scheduler/RecordTime.h"
#include "Korvel/Rv/UserSettings/CaptureFinishActionSettings.h"
#include "Korvel/Time/SystemClock.h"

#include "MediaCheck.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;
using namespace std::chrono_literals;
using Testing::RecordingModuleRig;

TEST(ScheduledRecording, RecordsTheSecondScreenAtItsTimeForItsDurationWithoutTheUser)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    ASSERT_EQ(screens[1]->name(), "DUMMY1");
    RecordingModuleRig rig;
    rig.alerts.answers.clear();
    rig.container->resolve<Rv::CaptureFinishActionSettings>()->SetCaptureFinishAction(Rv::PowerActionNothing);
    // As the runner configures the module: the extension that accepts it is attached to it.
    const auto extension = rig.container->resolve<Rv::Extension::IExtension>();
    ASSERT_TRUE(extension->AttchToModule(std::weak_ptr<Rv::Module::IModule>(rig.module)));
    rig.module->AttachExtension(extension);
    for (int index = 0; index < screens.size(); ++index)
        EXPECT_TRUE(rig.storage.Get(
            Rv::Module::Capturing::FullscreenSilentCapturePresetId(screens[index]->name().toStdString(), index)))
            << "a silent preset for screen " << index;

    Rv::RecordTime record;
    record.title = "Second screen";
    record.start = Time::SystemClock().Now() + 5s;
    record.duration = 3s;
    record.displayNumber = 1;
    const auto schedule = rig.container->resolve<Rv::ICaptureSchedulerSettings>();
    QElapsedTimer sinceScheduled;
    sinceScheduled.start();
    schedule->SetSchedule({record});
    schedule->SetSchedulerEnabled(true);

    ASSERT_TRUE(QTest::qWaitFor([&rig] { return !rig.engine.starts.empty(); }, 15000)) << "the recording starts by itself";
    EXPECT_GE(sinceScheduled.elapsed(), 4500) << "not before its time";
    ASSERT_EQ(rig.engine.starts.size(), 1u);
    ASSERT_EQ(rig.engine.starts.front().size(), 1u) << "the second screen only";
    EXPECT_EQ(rig.engine.starts.front().front().type, Rv::Screen);
    EXPECT_EQ(rig.engine.starts.front().front().captureArea, QRect(1280, 0, 1024, 768));

    ASSERT_TRUE(rig.WaitForRequest()) << "the recording ends by itself";
    EXPECT_EQ(rig.handler.requests.front(), "OnCapturingStopped(project)");
    EXPECT_TRUE(rig.alerts.alerts.empty()) << rig.AlertTexts().join("\n").toStdString();
    EXPECT_TRUE(schedule->GetSchedule().empty()) << "the started record left the schedule";

    const QStringList files = rig.Files();
    ASSERT_EQ(files.size(), 1);
    const std::string path = rig.results.filePath(files.first()).toStdString();
    const auto probe = Recording::Probe(path);
    ASSERT_FALSE(probe.contains("error")) << probe.dump();
    EXPECT_EQ(probe["streams"][0]["width"], 1024);
    EXPECT_EQ(probe["streams"][0]["height"], 768);
    // The limiter looks at the recorded time once a second: the record's three seconds, and at
    // most one more.
    EXPECT_GE(Recording::Duration(probe), 2.9);
    EXPECT_LE(Recording::Duration(probe), 4.1);
    EXPECT_EQ(Recording::Decode(path).err, "");
}
}
