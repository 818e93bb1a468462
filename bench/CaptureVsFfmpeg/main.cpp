// Records the same screen content with the capture engine, configured as the program configures
// it, and with ffmpeg's x11grab device, both with libx264 (ultrafast, baseline, key frame every 25
// frames, no B-frames, CRF 23) into Matroska; then measures the floor, the engine's encoder alone
// on pictures of the same content already converted and held in memory (fed at the frame rate,
// and flat out), in rounds. Prints each round's CPU figures and ratios, then the medians: frames
// delivered and dropped, CPU seconds per recorded second, peak memory, the ratios and the engine's
// start and stop latencies.
//
// Dropped frames are empty places on the frame grid inside a recording, for all three: the floor's
// are those of a further run of the encoder alone that is handed the pictures through the
// engine's own limiter and frame queue and so drops, as the engine does, what it cannot encode
// in time (a free grab in place of the engine's). The floor's CPU figures come from the runs that
// encode every picture (the paced one is the floor of the ratios), never from the run that drops:
// fewer pictures encoded would make the floor look cheaper. "engine dropped <= floor dropped"
// compares the medians of the rounds.
//
//   bench_capture_vs_ffmpeg [--fps N] [--size WxH] [--content moving|text] [--rounds N=3] [seconds=10]
//
// With --size it starts an Xvfb of that size; otherwise it needs $DISPLAY with a screen of at
// least 1920x1080. The screen content runs in a child process so that no recorder is charged
// for it.

#include "BenchOptions.h"
#include "EngineRun.h"
#include "FfmpegRun.h"
#include "FloorRun.h"
#include "ScrollingText.h"

#include "Lumetra/Testing/MovingContent.h"
#include "Native/Testing/XServerFixture.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// The child that shows the content: this program with --show moving|text fps.
int ShowContent(int argc, char** argv)
{
    const std::string kind = argc > 2 ? argv[2] : "moving";
    const int fps = argc > 3 ? std::atoi(argv[3]) : 60;
    if (kind == "text")
    {
        QGuiApplication app(argc, argv);
        Bench::ScrollingText text(fps);
        pause();
    }
    else
    {
        Lumetra::Testing::MovingContent content(fps);
        pause();
    }
    return 0;
}

double LoadAverage()
{
    double load = 0.0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

double Ratio(double a, double b)
{
    return b > 0 ? a / b : 0.0;
}

// One engine recording, one ffmpeg recording and the floor, one after the other.
struct Round
{
    Bench::Result engine;
    Bench::Result ffmpeg;
    Bench::Floor floor;

    double EngineOverFfmpeg() const
    {
        return Ratio(Bench::CpuPerRecordedSecond(engine), Bench::CpuPerRecordedSecond(ffmpeg));
    }
    double EngineOverPacedFloor() const
    {
        return Ratio(Bench::CpuPerRecordedSecond(engine), Bench::CpuPerRecordedSecond(floor.paced));
    }
    double EngineOverFlatOutFloor() const
    {
        return Ratio(Bench::CpuPerRecordedSecond(engine), Bench::CpuPerRecordedSecond(floor.flatOut));
    }
};

long EngineDropped(const Round& round, int fps)
{
    return Bench::DroppedFrames(round.engine, fps);
}

long FfmpegDropped(const Round& round, int fps)
{
    return Bench::DroppedFrames(round.ffmpeg, fps);
}

long FloorDropped(const Round& round, int fps)
{
    return Bench::DroppedFrames(round.floor.underEngineRule, fps);
}

template <typename Value>
double Median(const std::vector<Round>& rounds, Value value)
{
    std::vector<double> values;
    for (const Round& round : rounds)
        values.push_back(value(round));
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

template <typename Value>
double Largest(const std::vector<Round>& rounds, Value value)
{
    double largest = 0.0;
    for (const Round& round : rounds)
        largest = std::max(largest, value(round));
    return largest;
}
}

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--show") == 0)
        return ShowContent(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--floor") == 0)
        return Bench::RunFloorChild(argc, argv);

    const Bench::ParsedOptions parsed = Bench::ParseOptions(argc, argv);
    if (!parsed.options)
    {
        std::fprintf(stderr, "bench_capture_vs_ffmpeg: %s\n"
                             "usage: bench_capture_vs_ffmpeg [--fps N] [--size WxH] [--content moving|text] [--rounds N] [seconds]\n",
                     parsed.error.c_str());
        return 2;
    }
    const Bench::Options options = *parsed.options;

    Native::Testing::XServerFixture servers;
    if (options.ownServer)
    {
        const std::string display = servers.StartXvfb(std::to_string(options.size.width()) + "x"
                                                      + std::to_string(options.size.height()) + "x24");
        if (display.empty())
        {
            std::fprintf(stderr, "bench_capture_vs_ffmpeg: could not start Xvfb\n");
            return 2;
        }
        setenv("DISPLAY", display.c_str(), 1);
    }
    else if (qgetenv("DISPLAY").isEmpty())
    {
        std::fprintf(stderr, "bench_capture_vs_ffmpeg: needs an X display (DISPLAY) or --size\n");
        return 2;
    }
    QApplication app(argc, argv);

    QProcess content;
    content.start(QCoreApplication::applicationFilePath(),
                  {"--show", Bench::ContentName(options.content), QString::number(options.fps)});
    content.waitForStarted();
    std::this_thread::sleep_for(std::chrono::milliseconds(options.content == Bench::Content::Text ? 1500 : 500));

    const double loadBefore = LoadAverage();
    QTemporaryDir folder;
    // BENCH_KEEP=1 keeps the recordings (their folder is printed) for a closer look.
    folder.setAutoRemove(qgetenv("BENCH_KEEP").isEmpty());
    if (!folder.autoRemove())
        std::printf("recordings in %s\n", qPrintable(folder.path()));
    std::vector<Round> rounds;
    for (int index = 0; index < options.rounds; ++index)
    {
        const QString prefix = QString("round%1-").arg(index + 1);
        Round round;
        round.engine = Bench::RecordWithEngine(QDir(folder.path()).filePath(prefix + "engine.mkv").toStdString(), options);
        round.ffmpeg = Bench::RecordWithFfmpeg(QDir(folder.path()).filePath(prefix + "ffmpeg.mkv").toStdString(), options);
        round.floor = Bench::MeasureFloor(options, round.engine.frames,
                                          round.engine.frames + Bench::DroppedFrames(round.engine, options.fps));
        rounds.push_back(round);
    }
    content.kill();
    content.waitForFinished();
    const double loadAfter = LoadAverage();

    std::printf("Recording %.0f s of %dx%d %s content at %d fps, libx264 ultrafast baseline, GOP 25, CRF 23 "
                "(%u cores, load average %.1f before, %.1f after), %d rounds\n",
                options.seconds, options.size.width(), options.size.height(), Bench::ContentName(options.content),
                options.fps, std::thread::hardware_concurrency(), loadBefore, loadAfter, options.rounds);
    for (std::size_t index = 0; index < rounds.size(); ++index)
    {
        const Round& round = rounds[index];
        std::printf("round %zu  CPU s per recorded s: engine %.3f, ffmpeg %.3f, floor %.3f fed at the frame rate, %.3f "
                    "flat out; ratios %.2f, %.2f (%.2f)\n",
                    index + 1, Bench::CpuPerRecordedSecond(round.engine), Bench::CpuPerRecordedSecond(round.ffmpeg),
                    Bench::CpuPerRecordedSecond(round.floor.paced), Bench::CpuPerRecordedSecond(round.floor.flatOut),
                    round.EngineOverFfmpeg(), round.EngineOverPacedFloor(), round.EngineOverFlatOutFloor());
        std::printf(
            "round %zu  dropped frames: engine %ld, ffmpeg %ld, floor %ld (the encoder alone under the engine's "
            "rule, CPU %.3f s per recorded s)\n",
            index + 1, EngineDropped(round, options.fps), FfmpegDropped(round, options.fps),
            FloorDropped(round, options.fps), Bench::CpuPerRecordedSecond(round.floor.underEngineRule));
    }
    // Each round's ratios come from that round alone (the same machine state); the medians over the
    // rounds are printed, the recordings with their worst round.
    const Round& worstEngine = *std::max_element(rounds.begin(), rounds.end(), [&](const Round& a, const Round& b) {
        return EngineDropped(a, options.fps) < EngineDropped(b, options.fps);
    });
    const Round& worstFfmpeg = *std::max_element(rounds.begin(), rounds.end(), [&](const Round& a, const Round& b) {
        return FfmpegDropped(a, options.fps) < FfmpegDropped(b, options.fps);
    });
    Bench::Result engine = worstEngine.engine;
    engine.cpuSeconds = Median(rounds, [](const Round& r) { return Bench::CpuPerRecordedSecond(r.engine); }) * engine.duration;
    engine.maxRssMb = Largest(rounds, [](const Round& r) { return r.engine.maxRssMb; });
    Bench::Result ffmpeg = worstFfmpeg.ffmpeg;
    ffmpeg.cpuSeconds = Median(rounds, [](const Round& r) { return Bench::CpuPerRecordedSecond(r.ffmpeg); }) * ffmpeg.duration;
    ffmpeg.maxRssMb = Largest(rounds, [](const Round& r) { return r.ffmpeg.maxRssMb; });
    std::printf("medians of the rounds (frames: the round with the most dropped; max RSS: the largest)\n");
    Bench::PrintResult("engine", engine, options.fps);
    Bench::PrintResult("ffmpeg", ffmpeg, options.fps);
    std::printf("floor    libx264 alone on %ld pictures of the content in memory: CPU %.3f s per recorded s fed at "
                "%d fps, %.3f flat out, max RSS %.0f MB\n",
                engine.frames, Median(rounds, [](const Round& r) { return Bench::CpuPerRecordedSecond(r.floor.paced); }),
                options.fps, Median(rounds, [](const Round& r) { return Bench::CpuPerRecordedSecond(r.floor.flatOut); }),
                Largest(rounds, [](const Round& r) { return r.floor.paced.maxRssMb; }));
    const Round& worstFloor = *std::max_element(rounds.begin(), rounds.end(), [&](const Round& a, const Round& b) {
        return FloorDropped(a, options.fps) < FloorDropped(b, options.fps);
    });
    const Bench::Result& ruled = worstFloor.floor.underEngineRule;
    const long ruledExpected = ruled.frames + FloorDropped(worstFloor, options.fps);
    std::printf(
        "floor    under the engine's rule: %ld of %ld frames, dropped %ld (%.2f%%), after the first second %ld, "
        "in the round with the most; first packet %.0f ms after the start (median)\n",
        ruled.frames, ruledExpected, FloorDropped(worstFloor, options.fps),
        ruledExpected > 0 ? 100.0 * FloorDropped(worstFloor, options.fps) / ruledExpected : 0.0, ruled.settledFrames,
        Median(rounds, [](const Round& r) { return r.floor.underEngineRule.firstFrameMs; }));
    const double engineDropped = Median(rounds, [&](const Round& r) { return double(EngineDropped(r, options.fps)); });
    const double floorDropped = Median(rounds, [&](const Round& r) { return double(FloorDropped(r, options.fps)); });
    const long roundsMet = std::count_if(rounds.begin(), rounds.end(), [&](const Round& r) {
        return EngineDropped(r, options.fps) <= FloorDropped(r, options.fps);
    });
    std::printf("dropped  medians: engine %g, ffmpeg %g, floor %g; engine dropped <= floor dropped: %s (in %ld of %zu "
                "rounds)\n",
                engineDropped, Median(rounds, [&](const Round& r) { return double(FfmpegDropped(r, options.fps)); }),
                floorDropped, engineDropped <= floorDropped ? "met" : "NOT met", roundsMet, rounds.size());
    std::printf("ratios   CPU engine/ffmpeg %.2f, CPU engine/floor %.2f (flat out %.2f), max RSS engine/ffmpeg %.2f\n",
                Median(rounds, [](const Round& r) { return r.EngineOverFfmpeg(); }),
                Median(rounds, [](const Round& r) { return r.EngineOverPacedFloor(); }),
                Median(rounds, [](const Round& r) { return r.EngineOverFlatOutFloor(); }),
                Ratio(engine.maxRssMb, ffmpeg.maxRssMb));
    std::printf("latency  StartCapture -> first frame written %.0f ms, StopCapture -> file closed %.0f ms\n",
                Median(rounds, [](const Round& r) { return r.engine.firstFrameMs; }),
                Median(rounds, [](const Round& r) { return r.engine.stopMs; }));
    return 0;
}
