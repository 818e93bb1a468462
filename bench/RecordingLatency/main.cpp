// How long the user waits for a recording: the Lumetra program, started as a child with a private
// HOME, the countdown off and --activate-preset=Capture-MainConfiguration, an area of 640x360
// dragged out with XTEST; measured from the user's action to the first recorded frame (the frame
// number a bar code in the area shows, against the time it was painted) and to the final close of
// the file (inotify). Against the engine alone, built and initialised as the program does it, with
// the same settings and area, in the same run:
//   (a) click on the configuring panel's start -> first frame, (b) start/stop hotkey -> first frame,
//   (c) click on the control panel's stop and the hotkey -> the .mkv's final close;
//   baseline: Initialize + StartCapture -> first frame, StopCapture -> final close.
// Prints every value, the medians and the ratios (a - 300 ms) / baseline and (c) / baseline, where
// 300 ms is the fixed delay between the recording state's start and the engine's.
//
//   bench_recording_latency [--display :N | --xvfb] [--runs 10] [--program PATH]
//                           [--content-fps 200] [--record-ms 1500]

#include "Baseline.h"
#include "LatencyOptions.h"
#include "ProgramRun.h"
#include "Report.h"

#include "Lumetra/Testing/MovingContent.h"
#include "Native/Testing/XServerFixture.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr int ENGINE_START_DELAY_MS = 300;
const QSize AREA_SIZE(640, 360);

// The settings the program and the baseline read: countdown off, no microphone (the machine may
// have none; the recording is of the screen), recordings into the given folder.
QByteArray SettingsText(const QString& resultsFolder)
{
    return "[Settings]\n"
           "Ui\\ShowCountdownWindow=false\n"
           "CaptureAudio\\MicrophoneEnabled=false\n"
           "CaptureAudio\\SystemAudioEnabled=false\n"
           "Paths\\ResultsFolderPath="
           + resultsFolder.toUtf8() + "\n";
}

// Ctrl+C or SIGTERM ends the runs after the round under way (baseline, click, hotkey), which
// leaves no program or server behind, and prints what was measured.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int)
{
    stopRequested = 1;
}

int Fail(const std::string& text)
{
    std::fprintf(stderr, "bench_recording_latency: %s\n", text.c_str());
    return 2;
}
}

int main(int argc, char** argv)
{
    const Latency::ParsedOptions parsed = Latency::ParseOptions(argc, argv);
    if (!parsed.options)
        return Fail(parsed.error + "\nusage: bench_recording_latency [--display :N | --xvfb] [--runs N] "
                                   "[--program PATH] [--content-fps N] [--record-ms N]");
    const Latency::Options options = *parsed.options;

    Native::Testing::XServerFixture servers;
    if (options.ownServer)
    {
        const std::string display = servers.StartXvfb("1920x1080x24");
        if (display.empty())
            return Fail("could not start Xvfb");
        setenv("DISPLAY", display.c_str(), 1);
    }
    else if (!options.display.empty())
        setenv("DISPLAY", options.display.c_str(), 1);
    if (qgetenv("DISPLAY").isEmpty())
        return Fail("needs an X display: $DISPLAY, --display or --xvfb");

    QTemporaryDir work;
    // BENCH_KEEP=1 keeps the recordings and logs (their folder is printed).
    work.setAutoRemove(qgetenv("BENCH_KEEP").isEmpty());
    // The baseline's settings store lives here, apart from the user's.
    setenv("XDG_CONFIG_HOME", QDir(work.path()).filePath("config").toUtf8().constData(), 1);
    QApplication app(argc, argv);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect area(QPoint(screen.width() / 6, screen.height() / 5) / 2 * 2, AREA_SIZE);
    if (!screen.contains(area))
        return Fail("the screen is too small for a 640x360 area");
    const Lumetra::Testing::MovingContent content(
        options.contentFps, {area.x(), area.y(), area.width(), area.height(),
                             QDir(work.path()).filePath("paints.log").toStdString(), true});
    if (!content.IsRunning())
        return Fail("the bar-code content could not open the display");
    while (content.Painted() < 2)
        QThread::msleep(10);
    if (!work.autoRemove())
        std::printf("recordings and logs in %s\n", qPrintable(work.path()));

    // The program's engine runs from 300 ms after the start until the stop; the baseline records
    // as long, so that both stops finish files of the same length.
    const int programRecordedMs = 1300 - ENGINE_START_DELAY_MS + options.recordMs;
    Latency::Baseline baseline(SettingsText(QDir(work.path()).filePath("baseline")),
                               QDir(work.path()).filePath("baseline"));
    const Latency::ProgramSetup program{
        options.program.empty() ? QString(LUMETRA_PROGRAM) : QString::fromStdString(options.program), area,
        options.recordMs, &SettingsText, work.autoRemove() ? QString() : work.path()};

    Latency::Report report(options, area, ENGINE_START_DELAY_MS);
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    for (int run = 0; run < options.runs && !stopRequested; ++run)
    {
        // The program's stops meet the frames at the same spread of phases as the baseline's.
        report.Add(Latency::Report::Baseline, baseline.Record(area, content, programRecordedMs));
        const double stopPhase = Latency::StopPhaseMs(run + 1, baseline.FrameRate());
        report.Add(Latency::Report::Click,
                   Latency::RecordWithProgram(program, Latency::Trigger::Click, content, stopPhase));
        report.Add(Latency::Report::Hotkey,
                   Latency::RecordWithProgram(program, Latency::Trigger::Hotkey, content, stopPhase));
        std::fprintf(stderr, "run %d of %d done\n", run + 1, options.runs);
    }
    report.Print();
    return 0;
}
