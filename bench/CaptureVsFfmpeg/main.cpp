// Records the same screen content with the capture engine, configured as the program configures
// it, and with ffmpeg's x11grab device, both with libx264 (ultrafast, baseline, key frame every 25
// frames, no B-frames, CRF 23) into Matroska; then measures the floor, the engine's encoder alone
// on pictures of the same content already converted and held in memory (fed at the frame rate,
// and flat out). Prints frames delivered and dropped, CPU
// seconds per recorded second, peak memory, their ratios and the engine's start and stop
// latencies.
//
//   bench_capture_vs_ffmpeg [--fps N] [--size WxH] [--content moving|text] [seconds=10]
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

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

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
                             "usage: bench_capture_vs_ffmpeg [--fps N] [--size WxH] [--content moving|text] [seconds]\n",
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
    // BENCH_KEEP=1 keeps the two recordings (their folder is printed) for a closer look.
    folder.setAutoRemove(qgetenv("BENCH_KEEP").isEmpty());
    if (!folder.autoRemove())
        std::printf("recordings in %s\n", qPrintable(folder.path()));
    const std::string enginePath = QDir(folder.path()).filePath("engine.mkv").toStdString();
    const Bench::Result ours = Bench::RecordWithEngine(enginePath, options);
    const Bench::Result theirs =
        Bench::RecordWithFfmpeg(QDir(folder.path()).filePath("ffmpeg.mkv").toStdString(), options);
    const Bench::Floor floor = Bench::MeasureFloor(options, ours.frames);
    content.kill();
    content.waitForFinished();
    const double loadAfter = LoadAverage();

    std::printf("Recording %.0f s of %dx%d %s content at %d fps, libx264 ultrafast baseline, GOP 25, CRF 23 "
                "(%u cores, load average %.1f before, %.1f after)\n",
                options.seconds, options.size.width(), options.size.height(), Bench::ContentName(options.content),
                options.fps, std::thread::hardware_concurrency(), loadBefore, loadAfter);
    Bench::PrintResult("engine", ours, options.fps);
    Bench::PrintResult("ffmpeg", theirs, options.fps);
    const double engineCpu = Bench::CpuPerRecordedSecond(ours);
    std::printf("floor    libx264 alone on %ld pictures of the content in memory: CPU %.3f s per recorded s fed at "
                "%d fps, %.3f flat out, max RSS %.0f MB\n",
                ours.frames, Bench::CpuPerRecordedSecond(floor.paced), options.fps,
                Bench::CpuPerRecordedSecond(floor.flatOut), floor.paced.maxRssMb);
    std::printf("ratios   CPU engine/ffmpeg %.2f, CPU engine/floor %.2f (flat out %.2f), max RSS engine/ffmpeg %.2f\n",
                Ratio(engineCpu, Bench::CpuPerRecordedSecond(theirs)),
                Ratio(engineCpu, Bench::CpuPerRecordedSecond(floor.paced)),
                Ratio(engineCpu, Bench::CpuPerRecordedSecond(floor.flatOut)), Ratio(ours.maxRssMb, theirs.maxRssMb));
    std::printf("latency  StartCapture -> first frame written %.0f ms, StopCapture -> file closed %.0f ms\n",
                ours.firstFrameMs, ours.stopMs);
    return 0;
}
