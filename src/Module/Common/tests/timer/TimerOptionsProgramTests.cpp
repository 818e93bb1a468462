// The schedule that the Timer options page saved, run by the program itself: the user adds a
// task twenty seconds ahead lasting five seconds and confirms the dialog; the program, started
// with that store, records by itself at the task's time for the task's five seconds. The
// recording is stopped by the duration limiter, which looks at the recording's length once a second
// and stops it at the first look that finds the five seconds reached: the file lasts at least five
// seconds and less than six. The page runs in this process (the program's own container); the
// program runs as a separate process on the same private desktop (Xvfb, openbox, PulseAudio).

#include "PagesTestSupport.h"

#include "Korvel/Rv/Scheduler/SchedulerSettings.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimeEdit>

#include <Lumetra/Testing/ProgramUnderTest.h>
#include <Lumetra/Testing/RecorderLog.h>

#include <algorithm>
#include <iostream>

namespace
{
using namespace CommonModuleTesting;
using Lumetra::Testing::ProgramUnderTest;

double Probe(const QString& file, const QString& entries, const QStringList& select = {})
{
    bool ok = false;
    const double value = ProgramUnderTest::Run("ffprobe", QStringList{"-v", "error"} + select +
                                                              QStringList{"-show_entries", entries, "-of", "csv=p=0", file})
                             .trimmed()
                             .toDouble(&ok);
    return ok ? value : -1.0;
}

// The scheduler's entries of the saved store, under the group they belong to.
QByteArray SchedulerEntries(const QByteArray& store)
{
    QByteArray entries;
    QByteArray group;
    for (const QByteArray& line : store.split('\n'))
    {
        if (line.startsWith('['))
            group = line;
        else if (group == "[Settings]" && line.startsWith("Scheduler\\"))
            entries += line + '\n';
    }
    return entries;
}

class TimerOptionsProgram : public SettingsPageRun
{
};

TEST_F(TimerOptionsProgram, TheProgramRecordsTheSavedTaskForItsDuration)
{
    ProgramUnderTest program(LUMETRA_PROGRAM);
    ASSERT_TRUE(program.IsValid());
    container->resolve<Rv::SchedulerSettings>()->SetSchedule({});

    OnPage(Rv::UI::TimerOptions, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        QTest::mouseClick(Child<QLabel>(page, "scheduledCaptureLabel"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(page, "scheduledCaptureSettingsAddRecordButton"), Qt::LeftButton);
        Child<QLineEdit>(page, "scheduledCaptureSettingsNameLineEdit")->setText("Five seconds");
        // The day first, then the time of day, as a user sets them (a later day handed to the
        // time-only field directly would keep only its minimum's time of day).
        const QDateTime start = QDateTime::currentDateTime().addSecs(20);
        Child<QDateTimeEdit>(page, "scheduledCaptureSettingsDate")->setDate(start.date());
        Child<QTimeEdit>(page, "scheduledCaptureSettingsStartTime")->setTime(start.time());
        Child<QTimeEdit>(page, "scheduledCaptureSettingsDuration")->setTime(QTime(0, 0, 5));
        QTest::mouseClick(Child<QPushButton>(page, "scheduledCaptureSettingsCreateButton"), Qt::LeftButton);
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
        EXPECT_FALSE(dialog->isVisible());
    });
    QElapsedTimer sinceSaved;
    sinceSaved.start();
    ASSERT_TRUE(StoreHolds(ApplicationStoreFile(), {{"Settings/Scheduler/SchedulerEnabled", "true"}}));
    const QByteArray entries = SchedulerEntries(ApplicationStoreFileBytes());
    ASSERT_TRUE(entries.contains("Five seconds")) << entries.toStdString();

    ASSERT_TRUE(program.SeedSettings("[Rv]\nTutorial\\onboarding_was_shown=true\n\n[Settings]\n" + entries));
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.WaitForLog("recording started", 60000)) << program.Log().toStdString();
    EXPECT_GE(sinceSaved.elapsed(), 18000) << "not before its time";

    // The file is whole once the recording has ended by itself.
    QString file;
    double duration = -1.0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList files = program.RecordedFiles();
            if (files.size() != 1)
                return false;
            file = files.first();
            duration = Probe(file, "format=duration");
            return duration > 0.0;
        },
        60000))
        << program.Log().toStdString();
    EXPECT_EQ(ProgramUnderTest::Run("ffmpeg", {"-v", "error", "-i", file, "-f", "null", "-"}), QString());

    const QString rate = ProgramUnderTest::Run("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                           "stream=avg_frame_rate", "-of", "csv=p=0", file})
                             .trimmed();
    const QStringList parts = rate.split('/');
    ASSERT_EQ(parts.size(), 2) << rate.toStdString();
    const double fps = parts[0].toDouble() / std::max(1.0, parts[1].toDouble());
    ASSERT_GT(fps, 0.0);
    const double frames = Probe(file, "stream=nb_read_frames", {"-select_streams", "v:0", "-count_frames"});
    const double pictureSeconds = frames / fps;
    std::cout << "recorded " << duration << " s, " << frames << " frames at " << fps << " fps" << std::endl;
    // The limiter's look that ends it comes within a second after the five seconds, and the file
    // ends at its last frame, which may stand a frame short of the length the limiter read.
    EXPECT_GE(duration, 5.0 - 1.0 / fps - 1e-3) << "the task's five seconds at least";
    EXPECT_LE(duration, 6.0 + 1.0 / fps + 1e-3) << "the task stops at the limiter's first look past its five seconds";
    // Every slot of the frame rate has a picture, or was missed by a late grab, or its frame was
    // dropped by the screen's queue while the encoder was behind (a busy machine; the program
    // counts both), and most have a picture.
    const int missed = Lumetra::Testing::MissedFrameSlots(program.Log());
    const int dropped = Lumetra::Testing::DroppedScreenFrames(program.Log());
    EXPECT_NEAR(frames + missed + dropped, duration * fps, 6)
        << frames << " frames at " << fps << " fps, " << missed << " slots missed, " << dropped << " frames dropped";
    EXPECT_GE(pictureSeconds, 0.6 * duration) << frames << " frames at " << fps << " fps";
    EXPECT_TRUE(program.Terminate());
}
}
