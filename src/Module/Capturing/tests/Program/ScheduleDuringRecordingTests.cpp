// The real program as a user meets it: the user records the whole screen by a hotkey, and a
// schedule the user saved earlier falls due during that recording with "turn off" as its end.
// The user's recording must go on to the user's own stop, whole, and the machine must stay on.
// Runs on a private desktop (Xvfb, openbox, PulseAudio) with a fake login1 on a bus of its own.

#include "FakeLogin1.h"
#include "PrivateBus.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <Lumetra/Testing/ProgramUnderTest.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <vector>

namespace
{
using Korvel::Testing::FakeLogin1;
using Korvel::Testing::PrivateBus;
using Lumetra::Testing::ProgramUnderTest;

constexpr int TURN_OFF = 2;

void Press(const QString& keys)
{
    QProcess::execute("xdotool", {"key", "--clearmodifiers", keys});
}

// The stored schedule: one record of the first screen.
QByteArray ScheduleSetting(const QString& title, const QDateTime& start, int seconds, int finishAction)
{
    QJsonObject record;
    record.insert("title", title);
    record.insert("start_us", static_cast<double>(start.toMSecsSinceEpoch()) * 1000.0);
    record.insert("duration_us", seconds * 1000000.0);
    record.insert("display", 0);
    record.insert("finish_action", finishAction);
    const QByteArray json = QJsonDocument(QJsonArray{record}).toJson(QJsonDocument::Compact);
    QByteArray quoted = json;
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    return "Scheduler\\Schedule=\"" + quoted + "\"\nScheduler\\SchedulerEnabled=true\n";
}

// The presentation times of the picture's frames, in seconds, in order.
std::vector<double> FrameTimes(const QString& file)
{
    std::vector<double> times;
    const QStringList lines = ProgramUnderTest::Run("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                               "frame=pts_time", "-of", "csv=p=0", file})
                                  .split('\n', Qt::SkipEmptyParts);
    for (const QString& line : lines)
    {
        bool number = false;
        const double time = line.section(',', 0, 0).trimmed().toDouble(&number);
        if (number)
            times.push_back(time);
    }
    std::sort(times.begin(), times.end());
    return times;
}

double Probe(const QString& file, const QString& entries, const QStringList& select = {})
{
    return ProgramUnderTest::Run("ffprobe", QStringList{"-v", "error"} + select +
                                                QStringList{"-show_entries", entries, "-of", "csv=p=0", file})
        .trimmed()
        .toDouble();
}

// The program with the record stored due `lead` seconds from now, started, and the user's
// full-screen recording started by its hotkey: `secondsToDue` tells how long before the record's
// time the recording began.
struct UsersRecording
{
    std::unique_ptr<ProgramUnderTest> program;
    QDateTime due;
    QElapsedTimer recording;
    qint64 secondsToDue = 0;
};

void StartUsersRecording(const QString& busAddress, int lead, UsersRecording& out)
{
    out.program = std::make_unique<ProgramUnderTest>(LUMETRA_PROGRAM);
    ProgramUnderTest& program = *out.program;
    ASSERT_TRUE(program.IsValid());
    program.Environment().insert("KORVEL_POWER_BUS_ADDRESS", busAddress);
    // The user has seen the onboarding tutorial, which holds the global hotkeys while it is open.
    out.due = QDateTime::currentDateTime().addSecs(lead);
    ASSERT_TRUE(program.SeedSettings("[Rv]\nTutorial\\onboarding_was_shown=true\n\n[Settings]\n"
                                     "Hotkey\\FastPreset\\Capture-FullscreenCapture=Ctrl+Shift+F7\n"
                                     + ScheduleSetting("Evening news", out.due, 2, TURN_OFF)));
    ASSERT_TRUE(program.Start());

    // The user's full-screen hotkey, pressed until the start has passed its checks. The start
    // first asks about the record due soon; the user answers with its default button, "Start
    // Capture". No key is pressed once the start goes on.
    int round = 0;
    ASSERT_TRUE(program.WaitForLog("Capture settings:", 60000,
                                   [&round] { Press(round++ % 3 == 0 ? "ctrl+shift+F7" : "Return"); }, 700))
        << program.Log().toStdString();
    ASSERT_TRUE(program.WaitForLog("recording started", 30000)) << program.Log().toStdString();
    out.recording.start();
    out.secondsToDue = QDateTime::currentDateTime().secsTo(out.due);
}

TEST(ScheduleDuringRecording, TheUsersRecordingGoesOnToItsOwnStopAndTheMachineStaysOn)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.Address().isEmpty()) << "dbus-daemon did not start";
    FakeLogin1 logind(bus.Address());
    ASSERT_TRUE(logind.IsServing());

    // The record falls due some seconds into the user's recording. It is stored before the
    // program starts, whose start and the user's take about 10 s on a loaded machine; when they
    // took so long that the record was due before the recording had run for 2 s, the program is
    // ended and the whole begins again with the record due twice as far ahead.
    UsersRecording users;
    int calledBefore = 0;
    for (int lead = 20; lead <= 160; lead *= 2)
    {
        if (users.program)
        {
            ASSERT_TRUE(users.program->Terminate());
        }
        calledBefore = logind.Manager().Calls().size();
        ASSERT_NO_FATAL_FAILURE(StartUsersRecording(bus.Address(), lead, users));
        std::cout << "record stored due in " << lead << " s: due " << users.secondsToDue
                  << " s after the recording began" << std::endl;
        if (users.secondsToDue >= 2)
            break;
    }
    ProgramUnderTest& program = *users.program;
    const QDateTime due = users.due;
    const qint64 secondsToDue = users.secondsToDue;
    ASSERT_GE(secondsToDue, 2) << "the record was due during every start\n" << program.Log().toStdString();

    ASSERT_TRUE(program.WaitForLog("\"Evening news\" is refused", 60000)) << program.Log().toStdString();
    // Past the record's would-be end (2 s after it was due) and the limiter's next checks.
    while (QDateTime::currentDateTime() < due.addSecs(2 + 2))
        QThread::msleep(100);
    EXPECT_FALSE(program.Log().contains("the editor is shown")) << "the user's recording was cut";
    // The user's stop; the file's length is measured against the time up to it, not up to the
    // editor, which takes its own while to load the recording.
    ASSERT_TRUE(program.WaitForLog("recording stops with", 30000, [] { Press("ctrl+shift+F10"); }, 1000))
        << program.Log().toStdString();
    const double wallSeconds = users.recording.elapsed() / 1000.0;
    ASSERT_TRUE(program.WaitForLog("the editor is shown", 60000)) << program.Log().toStdString();
    QThread::msleep(1000); // a power action would be on its way by now
    EXPECT_EQ(program.Process().state(), QProcess::Running);
    const QStringList calls = logind.Manager().Calls().mid(calledBefore);
    EXPECT_FALSE(calls.join(" ").contains("PowerOff")) << calls.join(", ").toStdString();
    EXPECT_FALSE(calls.join(" ").contains("Suspend"));

    const QStringList files = program.RecordedFiles();
    ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString() << "\n" << program.Log().toStdString();
    EXPECT_EQ(ProgramUnderTest::Run("ffmpeg", {"-v", "error", "-i", files.first(), "-f", "null", "-"}), QString());
    const double duration = Probe(files.first(), "format=duration");
    // Whole: the file runs from the start to the user's stop, well past the record's would-be end.
    EXPECT_GT(duration, wallSeconds - 2.0) << "recorded " << duration << " s of " << wallSeconds << " s";
    EXPECT_GT(duration, static_cast<double>(secondsToDue) + 2.0 + 1.0);
    // Whole to its end: the picture reaches the end the file tells, to a frame (a file cut off
    // or left unfinished does not).
    const QString rate = ProgramUnderTest::Run("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                           "stream=avg_frame_rate", "-of", "csv=p=0", files.first()})
                             .trimmed();
    const QStringList parts = rate.split('/');
    ASSERT_EQ(parts.size(), 2) << rate.toStdString();
    const double fps = parts[0].toDouble() / std::max(1.0, parts[1].toDouble());
    ASSERT_GT(fps, 0.0);
    const std::vector<double> frames = FrameTimes(files.first());
    ASSERT_FALSE(frames.empty());
    EXPECT_NEAR(frames.back() + 1.0 / fps, duration, 1.0 / fps + 1e-3) << frames.size() << " frames at " << fps << " fps";
    // And nowhere a stretch without a picture, as a stop and a new start inside it would leave.
    // (The grabber of a busy X server may skip a few frames; that is no cut.)
    double longestGap = 0.0;
    for (std::size_t index = 1; index < frames.size(); ++index)
        longestGap = std::max(longestGap, frames[index] - frames[index - 1]);
    EXPECT_LT(longestGap, 1.0) << frames.size() << " frames";

    EXPECT_TRUE(program.Terminate());
}
}
