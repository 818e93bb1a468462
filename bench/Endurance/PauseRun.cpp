/*
 * Records moving content with sound while pausing and resuming the recording by hotkey at random
 * moments, then measures how sound and picture line up in the file. Each press must show up in the
 * program's log before the run goes on, and the first step that fails ends it. The result is 0 for
 * success, 1 for a failed run and 2 when the content could not be shown or heard.
 */
#include "PauseRun.h"

#include "StopByHotkey.h"
#include "SyncFigures.h"

#include <Lumetra/Testing/MovingContent.h>
#include <Lumetra/Testing/ProgramUnderTest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <random>

namespace Endurance
{
namespace
{
using namespace Lumetra::Testing;

constexpr int PRESS_TIMEOUT_MS = 30000;
// A pause or resume is pressed again only when the program has not taken the press in this time.
constexpr int REPRESS_MS = 700;
constexpr int PAUSE_RUN_EDITOR_TIMEOUT_MS = 120000;

void Press(const QString& keys)
{
    // execute returns only when xdotool has ended, so the keys have been sent by then.
    QProcess::execute("xdotool", {"key", "--clearmodifiers", keys});
}

bool PressUntilLogged(const ProgramUnderTest& program, const QString& keys, const QString& logged, int count)
{
    // The log text is the same in every cycle, so `count` tells this cycle's line from those of
    // earlier ones.
    return program.WaitForLog(logged, PRESS_TIMEOUT_MS, [&] { Press(keys); }, REPRESS_MS, count);
}
}

int RunPauses(const Options& options)
{
    // The same description draws the content and later reads it back from the recording, so both
    // uses need this one object.
    const BarCodeContent code = ClickingBarCode();
    MovingContent content(CONTENT_FPS, code);
    if (!content.IsRunning() || !content.SoundOpen())
    {
        std::fprintf(stderr, "bench_endurance: the content needs an X display and a PulseAudio server\n");
        return 2;
    }
    ProgramUnderTest program(LUMETRA_PROGRAM);
    // The order matters: the settings are written before the program starts, and each step runs
    // only if the one before succeeded.
    if (!program.IsValid() || !program.SeedSettings("[Settings]\nCaptureAudio\\SystemAudioEnabled=true\n")
        || !program.Start({"--activate-preset", "Capture-FullscreenCapture"})
        || !program.WaitForLog("recording started"))
    {
        PrintFailure(program, "the program did not start recording");
        return 1;
    }

    // The seed is printed and flushed before the first pause, so it is known even if the run
    // breaks off later.
    const unsigned seed = std::random_device()();
    std::printf("pause run: %d cycles by ctrl+shift+F9 at random 0.5-3 s intervals (seed %u)\n", options.cycles, seed);
    std::fflush(stdout);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> interval(500, 3000);
    // Counting starts at 1 because `cycle` is also the number of log lines to wait for. With two
    // waits of 1.75 s on average, 50 cycles take about 175 s plus the time for the presses.
    for (int cycle = 1; cycle <= options.cycles; ++cycle)
    {
        QThread::msleep(static_cast<unsigned long>(interval(random)));
        if (!PressUntilLogged(program, "ctrl+shift+F9", "recording paused", cycle))
        {
            PrintFailure(program, QString("pause %1 was not taken").arg(cycle));
            return 1;
        }
        QThread::msleep(static_cast<unsigned long>(interval(random)));
        if (!PressUntilLogged(program, "ctrl+shift+F9", "recording resumed", cycle))
        {
            PrintFailure(program, QString("resume %1 was not taken").arg(cycle));
            return 1;
        }
    }
    // Leaves a stretch of recording after the last resume, at least half a second long.
    QThread::msleep(static_cast<unsigned long>(interval(random)));
    if (!StopByHotkey(program, PAUSE_RUN_EDITOR_TIMEOUT_MS))
        return 1;
    // Pausing must carry on in the same file, so more than one file is as much a failure as none.
    const QStringList files = program.RecordedFiles();
    if (files.size() != 1)
    {
        PrintFailure(program, QString("%1 recorded files instead of one").arg(files.size()));
        return 1;
    }
    // Copied before the measurement, so the files are there to look at even when the figures fail.
    KeepForALook(options, files.first(), program.Log(), "pauses");
    const bool measured = PrintSyncFigures(ReadRecordedTrack(files.first().toStdString(), code), content, program.Log());
    return measured && RecordedOnce(program) ? 0 : 1;
}
}
