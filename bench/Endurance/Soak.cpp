/*
 * Runs the long recording and judges it. RunSoak sets up a microphone source and moving content,
 * starts the program with seeded settings, then alternates simulated user input with process
 * samples until the time is up. After the stop hotkey it compares the collected samples with the
 * bounds, then reads the recorded file for empty frame places and sync figures. The order matters:
 * sound sources and settings must exist before the program starts, and the log is read once the
 * stop has been reported.
 */
#include "Soak.h"

#include "ProcessSample.h"
#include "StopByHotkey.h"
#include "SyncFigures.h"

#include <Lumetra/Testing/MovingContent.h>
#include <Lumetra/Testing/ProgramUnderTest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace Endurance
{
namespace
{
using namespace Lumetra::Testing;

constexpr int SAMPLE_INTERVAL_S = 10;
constexpr double BASELINE_S = 120.0;    // memory is compared with its level at minute 2
constexpr double CPU_WINDOW_S = 300.0;  // CPU of the first and the last five minutes
constexpr double RSS_BOUND = 0.05;
constexpr double CPU_BOUND = 0.10;
constexpr const char* MICROPHONE = "rvmic_in";
// The editor opens a long recording: its file is read through before the editor shows.
constexpr int SOAK_EDITOR_TIMEOUT_MS = 300000;

// A second null sink, and a source remapped from its monitor: a monitor is listed as system
// sound, the remapped source as a microphone. Unloaded with the object.
class SecondSink
{
public:
    SecondSink()
    {
        // The sink has to be loaded first, because the remapped source takes that sink's monitor
        // as its master.
        m_modules.push_back(Load({"module-null-sink", "sink_name=rvmic"}));
        m_modules.push_back(Load({"module-remap-source", "master=rvmic.monitor", QString("source_name=") + MICROPHONE}));
    }
    ~SecondSink()
    {
        // Unloading runs backwards so that the remapped source goes before the sink it depends on.
        // Empty entries stand for loads that failed and have nothing to unload.
        for (auto module = m_modules.rbegin(); module != m_modules.rend(); ++module)
            if (!module->isEmpty())
                QProcess::execute("pactl", {"unload-module", *module});
    }
    bool Loaded() const
    {
        return std::none_of(m_modules.begin(), m_modules.end(), [](const QString& module) { return module.isEmpty(); });
    }

private:
    static QString Load(const QStringList& arguments)
    {
        QProcess pactl;
        pactl.start("pactl", QStringList{"load-module"} + arguments);
        pactl.waitForFinished(10000);
        // On success pactl prints the new module's index, which the destructor later passes to
        // unload-module. An empty string means failure, and Loaded looks for it.
        return pactl.exitCode() == 0 ? QString::fromUtf8(pactl.readAllStandardOutput()).trimmed() : QString();
    }
    std::vector<QString> m_modules;
};

// The microphone list is a JSON array inside a quoted INI value, hence the doubled escaping: the
// line written is CaptureAudio\MicrophoneUids="[\"rvmic_in\"]".
QByteArray SoakSettings()
{
    return QByteArray("[Settings]\n"
                      "CaptureAudio\\SystemAudioEnabled=true\n"
                      "CaptureAudio\\MicrophoneEnabled=true\n"
                      "CaptureAudio\\MicrophoneUids=\"[\\\"")
        + MICROPHONE
        + "\\\"]\"\n"
          "CaptureVideo\\FrameRate=30\n"
          "CaptureWebCamera\\WebCameraEnabled=true\n"
          "CaptureWebCamera\\WebCameraUid=0x00000000test\n"
          "CaptureCursor\\CursorHighlightEnabled=true\n"
          "CaptureKeyboard\\TypeRecordKeystrokes=1\n";
}

// What the user does meanwhile: the pointer moves (the highlight follows it) and a key is typed
// (a caption shows), away from the content's bar code.
void ActLikeAUser(std::mt19937& random)
{
    std::uniform_int_distribution<int> x(900, 1800);
    std::uniform_int_distribution<int> y(600, 1000);
    QProcess::execute("xdotool", {"mousemove", QString::number(x(random)), QString::number(y(random))});
    QProcess::execute("xdotool", {"key", "x"});
}

// Returns a reference into the given vector, which must not be empty and must stay unchanged while
// the reference is used. On a tie the earlier sample wins.
const ProcessSample& SampleNear(const std::vector<ProcessSample>& samples, double seconds)
{
    return *std::min_element(samples.begin(), samples.end(), [&](const ProcessSample& a, const ProcessSample& b) {
        return std::abs(a.seconds - seconds) < std::abs(b.seconds - seconds);
    });
}

// Expects samples in time order with at least one entry, since it reads front and back. Its
// verdicts are printed only and do not reach the exit status.
void PrintTargets(const std::vector<ProcessSample>& samples)
{
    const double total = samples.back().seconds;
    // A developer's short run scales the baseline and the windows down.
    const double baseline = std::min(BASELINE_S, total / 4);
    // A 30-minute run keeps the full values, baseline 120 s and window 300 s. A 4-minute run has a
    // total of 240 s, so the baseline becomes 60 s and the window 120 s.
    const double window = std::min(CPU_WINDOW_S, total / 2);
    const ProcessSample& atBaseline = SampleNear(samples, baseline);
    const ProcessSample& last = samples.back();
    // Growth is relative to the baseline: 200 MB rising to 208 MB is +4% and meets the bound. The
    // verdict uses the absolute value, so shrinking by more than 5% counts as a miss too.
    const double rssGrowth = atBaseline.rssMb > 0 ? last.rssMb / atBaseline.rssMb - 1.0 : 0.0;
    std::printf("RSS: %.1f MB at %.0f s, %.1f MB at the end (%+.1f%%; target within %.0f%%) %s\n", atBaseline.rssMb,
                atBaseline.seconds, last.rssMb, rssGrowth * 100, RSS_BOUND * 100,
                Verdict(std::abs(rssGrowth) <= RSS_BOUND));

    // The extreme starting values give way to the first sample counted. The baseline sample itself
    // passes the time test, so at least one sample is counted.
    int threadsLow = 1 << 30, threadsHigh = 0, fdsLow = 1 << 30, fdsHigh = 0;
    for (const ProcessSample& sample : samples)
        if (sample.seconds >= atBaseline.seconds)
        {
            threadsLow = std::min(threadsLow, sample.threads);
            threadsHigh = std::max(threadsHigh, sample.threads);
            fdsLow = std::min(fdsLow, sample.descriptors);
            fdsHigh = std::max(fdsHigh, sample.descriptors);
        }
    std::printf("threads from %.0f s on: %d-%d (target constant) %s\n", atBaseline.seconds, threadsLow, threadsHigh,
                Verdict(threadsLow == threadsHigh));
    std::printf("descriptors from %.0f s on: %d-%d (target constant) %s\n", atBaseline.seconds, fdsLow, fdsHigh,
                Verdict(fdsLow == fdsHigh));

    const ProcessSample& firstEnd = SampleNear(samples, window);
    const ProcessSample& lastStart = SampleNear(samples, total - window);
    // cpuSeconds accumulates over the process's life, so the load of a window is the difference
    // between its two ends divided by the time between them: 60 CPU seconds over 300 s give 0.2.
    const double first = (firstEnd.cpuSeconds - samples.front().cpuSeconds) / (firstEnd.seconds - samples.front().seconds);
    const double lastCpu = (last.cpuSeconds - lastStart.cpuSeconds) / (last.seconds - lastStart.seconds);
    const double cpuChange = first > 0 ? lastCpu / first - 1.0 : 0.0;
    std::printf("CPU per recorded second: first %.0f s %.3f, last %.0f s %.3f (%+.1f%%; target within %.0f%%) %s\n",
                firstEnd.seconds - samples.front().seconds, first, last.seconds - lastStart.seconds, lastCpu,
                cpuChange * 100, CPU_BOUND * 100, Verdict(std::abs(cpuChange) <= CPU_BOUND));
}

// What the engine reports it lost: frame slots its grabs missed, items its queues dropped,
// pictures its encoder left out of the frame grid.
QString EngineLoggedDrops(const QString& log)
{
    // Adds up the number captured by the pattern's first group over each match in the log, so a
    // pattern passed here needs such a group. No match gives 0.
    const auto sum = [&](const char* pattern) {
        long total = 0;
        QRegularExpressionMatchIterator matches = QRegularExpression(pattern).globalMatch(log);
        while (matches.hasNext())
            total += matches.next().captured(1).toLong();
        return total;
    };
    return QString("grab slots missed %1, queue items dropped %2, pictures left out %3")
        .arg(sum("(\\d+) frame slots missed by late grabs"))
        .arg(sum("(\\d+) items dropped since the queue was made"))
        .arg(sum("(\\d+) pictures left out of the frame grid"));
}

// Places on the 30 fps grid between the file's first and last picture that hold no picture.
long DroppedInFile(const RecordedTrack& track)
{
    long dropped = 0;
    // A gap of 0.1 s is three frame steps and so two empty places. Rounding absorbs small
    // timestamp jitter, and the lower limit of 0 keeps two pictures closer than half a step from
    // cancelling a real gap elsewhere.
    for (std::size_t i = 1; i < track.frames.size(); ++i)
        dropped += std::max(0L, std::lround((track.frames[i].pts - track.frames[i - 1].pts) * RECORDING_FPS) - 1);
    return dropped;
}
}

// Returns 2 when the surroundings cannot be set up, 1 when the recording, its stop or its file
// fails, and 0 otherwise, even if a printed target was missed.
int RunSoak(const Options& options)
{
    // Declared before the program so that it is destroyed after it: the microphone's source
    // outlasts the process recording from it.
    SecondSink microphone;
    if (!microphone.Loaded())
    {
        std::fprintf(stderr, "bench_endurance: the microphone's null sink could not be loaded (pactl)\n");
        return 2;
    }
    const BarCodeContent code = ClickingBarCode();
    MovingContent content(CONTENT_FPS, code);
    if (!content.IsRunning() || !content.SoundOpen())
    {
        std::fprintf(stderr, "bench_endurance: the content needs an X display and a PulseAudio server\n");
        return 2;
    }
    ProgramUnderTest program(LUMETRA_PROGRAM);
    // Must come before Start, because a process receives its environment at launch.
    program.Environment().insert("LUMETRA_TEST_CAMERA", "1");
    // The conditions short-circuit, so the settings are in place before the program starts and a
    // failed step skips those after it.
    if (!program.IsValid() || !program.SeedSettings(SoakSettings())
        || !program.Start({"--activate-preset", "Capture-FullscreenCapture"})
        || !program.WaitForLog("recording started"))
    {
        PrintFailure(program, "the program did not start recording");
        return 1;
    }
    const pid_t pid = static_cast<pid_t>(program.Process().processId());
    std::printf("soak: %d minutes, 1920x1080 at 30 fps, system sound, microphone %s, test camera, cursor highlight, "
                "keystroke captions; program pid %d\n",
                options.minutes, MICROPHONE, static_cast<int>(pid));
    std::printf("%8s %9s %8s %12s %9s\n", "seconds", "RSS MB", "threads", "descriptors", "CPU s");
    std::fflush(stdout);

    std::mt19937 random(std::random_device{}());
    std::vector<ProcessSample> samples;
    QElapsedTimer clock;
    clock.start();
    const double end = options.minutes * 60.0;
    // The due times are fixed multiples of the interval, so a late sample does not push back the
    // following ones. Both ends are included: 30 minutes give 181 samples.
    for (double next = 0.0; next <= end; next += SAMPLE_INTERVAL_S)
    {
        while (clock.elapsed() / 1000.0 < next)
        {
            ActLikeAUser(random);
            QThread::msleep(1000);
        }
        // Stores the measured time instead of the due time, as the user's actions and the
        // one-second sleep can overshoot it; the CPU figures divide by these times.
        const ProcessSample sample = SampleProcess(pid, clock.elapsed() / 1000.0);
        if (!sample.valid)
        {
            PrintFailure(program, QString("the program ended after %1 s").arg(sample.seconds, 0, 'f', 0));
            return 1;
        }
        samples.push_back(sample);
        std::printf("%8.0f %9.1f %8d %12d %9.1f\n", sample.seconds, sample.rssMb, sample.threads, sample.descriptors,
                    sample.cpuSeconds);
        // Flushed per row so that progress shows at once when the output goes to a pipe or a file.
        std::fflush(stdout);
    }
    if (!StopByHotkey(program, SOAK_EDITOR_TIMEOUT_MS))
        return 1;
    // Taken after the stop, so that it holds the line with the recorded time that PrintSyncFigures
    // looks up.
    const QString log = program.Log();
    PrintTargets(samples);
    std::fflush(stdout);

    const QStringList files = program.RecordedFiles();
    if (files.size() != 1)
    {
        PrintFailure(program, QString("%1 recorded files instead of one").arg(files.size()));
        return 1;
    }
    KeepForALook(options, files.first(), log, "soak");
    const RecordedTrack track = ReadRecordedTrack(files.first().toStdString(), code);
    const long dropped = DroppedInFile(track);
    std::printf("dropped frames: %ld empty places on the 30 fps grid of the file's %zu pictures (target 0) %s; the "
                "engine's log: %s\n",
                dropped, track.frames.size(), Verdict(dropped == 0), qPrintable(EngineLoggedDrops(log)));
    // An unreadable file gives 1 without checking the number of recordings. Missed sync targets
    // still give 0.
    return PrintSyncFigures(track, content, log) && RecordedOnce(program) ? 0 : 1;
}
}
