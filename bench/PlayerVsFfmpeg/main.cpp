#include "BareDecoder.h"
#include "BarePlayback.h"
#include "EngineRuns.h"
#include "SilentServerStall.h"
#include "../Common/EventLoopStall.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/IComputingResourceManager.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <glog/logging.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
constexpr int FPS = 30;
constexpr int GOP = 2 * FPS;
constexpr int BUSY_FPS = 60;
constexpr int BUSY_CORES = 4;
constexpr double SILENT_SERVER_STALL_TARGET_MS = 16;

// Threads that keep processors busy with arithmetic while they live.
class BusyCores
{
public:
    explicit BusyCores(int count)
    {
        for (int i = 0; i < count; ++i)
            m_threads.emplace_back([this] {
                volatile double sink = 1.0;
                while (!m_stop.load(std::memory_order_relaxed))
                    sink = sink * 1.0000001 + 0.5;
            });
    }
    ~BusyCores()
    {
        m_stop = true;
        for (std::thread& thread : m_threads)
            thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

struct Options
{
    int width = 1920;
    int height = 1080;
    int seconds = 60;
};

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (std::strcmp(argv[i], "--size") == 0)
            std::sscanf(argv[i + 1], "%dx%d", &options.width, &options.height);
        else if (std::strcmp(argv[i], "--seconds") == 0)
            options.seconds = std::max(1, std::atoi(argv[i + 1]));
    }
    return options;
}

// A test picture with a tone, `seconds` + 5 s long, a key frame every two seconds.
bool MakeInput(int width, int height, int fps, int seconds, const QString& path)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString size = QString("%1x%2").arg(width).arg(height);
    const int duration = seconds + 5;
    const QString gop = QString::number(2 * fps);
    ffmpeg.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                            QString("testsrc2=s=%1:r=%2:d=%3").arg(size).arg(fps).arg(duration), "-f", "lavfi", "-i",
                            QString("sine=f=440:r=48000:d=%1").arg(duration), "-c:v", "libx264", "-preset", "veryfast",
                            "-g", gop, "-keyint_min", gop, "-sc_threshold", "0",
                            "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "128k", path});
    return ffmpeg.waitForFinished(-1) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

const char* Verdict(bool ok)
{
    return ok ? "ok" : "MISSED";
}

void ReportSilentServerStall(const QString& input)
{
    const double stall = SilentServerStall(input.toStdString());
    // The same loop for as long as those steps take, with nothing to do: the machine's own share.
    const double idle = IdleLoopStallMs(500);
    if (stall < 0)
        std::printf("no silent sound server could be set up\n");
    else
        std::printf("event loop stall while a player plays, sets its volume and closes with a sound server that "
                    "never answers: %.1f ms (the same loop with nothing to do: %.1f ms; target <= %.0f ms, %s)\n",
                    stall, idle, SILENT_SERVER_STALL_TARGET_MS, Verdict(stall <= SILENT_SERVER_STALL_TARGET_MS));
}
}

int main(int argc, char** argv)
{
    google::InitGoogleLogging(argv[0]);
    FLAGS_minloglevel = google::GLOG_WARNING;
    FLAGS_logtostderr = true;
    QCoreApplication application(argc, argv);
    const Options options = ParseOptions(argc, argv);
    // As the program starts the core: decoders may use every processor.
    Korvel::Core::CoreManager::Instance().GetComputingResourceManager()->SetMultithreading(true);

    QTemporaryDir folder;
    const QString input = folder.filePath("input.mkv");
    std::printf("input: %dx%d, %d fps, GOP %d frames, %d s, H.264/AAC\n", options.width, options.height, FPS, GOP,
                options.seconds + 5);
    if (!MakeInput(options.width, options.height, FPS, options.seconds, input))
    {
        std::printf("ffmpeg could not make the input\n");
        return 1;
    }
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--stall-only") == 0)
        {
            ReportSilentServerStall(input);
            return 0;
        }

    BareDecoder bare(input.toStdString());
    if (!bare.IsOpen())
    {
        std::printf("libavcodec could not open the input\n");
        return 1;
    }
    // The test script's sound server plays into a null sink, which renders in blocks of up to two
    // seconds while no stream asks for a low latency: a playback joining it is heard up to a block
    // after the server counts it as played, and the picture then waits for the sound. A sound card
    // has no such blocks; a record stream on the sink's monitor keeps the null sink at a low latency.
    QProcess monitor;
    monitor.setStandardOutputFile(QProcess::nullDevice());
    monitor.start("parec", {"-d", "@DEFAULT_MONITOR@", "--latency-msec=10"});
    const bool lowLatencySink = monitor.waitForStarted(3000);
    QThread::msleep(2500);
    std::printf("sound: %s\n", lowLatencySink ? "default sink, held at a low latency by a monitor stream"
                                                : "default sink (parec not available)");
    EngineRuns engine(input.toStdString());

    // Seek targets spread over the file, most of them deep inside a GOP (the costly case).
    const std::int64_t length = static_cast<std::int64_t>(options.seconds) * 1000000;
    std::vector<double> engineMs;
    std::vector<double> bareMs;
    int wrong = 0;
    for (int i = 0; i < 25; ++i)
    {
        const std::int64_t target = (length * (i * 37 % 25)) / 25 + (i % 3) * 650000 + 16000;
        const auto start = std::chrono::steady_clock::now();
        const std::int64_t stamp = bare.SeekAndDecode(target);
        bareMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        const double ms = engine.SeekToDisplayed(target, stamp);
        if (stamp < 0 || ms < 0)
            ++wrong;
        else
            engineMs.push_back(ms);
    }
    const double engineMedian = Median(engineMs);
    const double bareMedian = Median(bareMs);
    const double ratio = bareMedian > 0 ? engineMedian / bareMedian : 0;
    std::printf("seek to displayed frame: engine median %.1f ms, bare libav median %.1f ms, ratio %.2f "
                "(target <= 1.5, %s; median <= 150 ms, %s); %d seeks without the exact frame\n",
                engineMedian, bareMedian, ratio, Verdict(ratio <= 1.5), Verdict(engineMedian <= 150), wrong);

    // One frame back from the last frame of a GOP: the key frame and the whole GOP are decoded again.
    std::vector<double> backMs;
    for (int gop = 1; gop <= 5; ++gop)
    {
        const std::int64_t frame = static_cast<std::int64_t>(gop) * GOP - 1;
        const std::int64_t stamp = frame * 1000000 / FPS;
        const std::int64_t shownStamp = bare.SeekAndDecode(stamp + 1000);
        if (engine.SeekToDisplayed(stamp + 1000, shownStamp) < 0)
            continue;
        const std::int64_t previous = bare.SeekAndDecode(shownStamp - 1000);
        const double ms = engine.StepBackToDisplayed(previous);
        if (ms >= 0)
            backMs.push_back(ms);
    }
    const double backMedian = Median(backMs);
    const double backWorst = backMs.empty() ? 0 : *std::max_element(backMs.begin(), backMs.end());
    std::printf("step back one frame: median %.1f ms, worst %.1f ms over %zu steps (target < 250 ms, %s)\n", backMedian,
                backWorst, backMs.size(), Verdict(!backMs.empty() && backWorst < 250));

    const double period = 1000.0 / FPS;
    const EngineRuns::Playback playback = engine.Play(options.seconds, period);
    const double lateShare = playback.frames ? 100.0 * playback.late / playback.frames : 100.0;
    std::printf("playback %d s: %d frames shown, %d later than one frame period of the %s clock (%.2f %%, "
                "target < 1 %%, %s), worst %.1f ms late\n",
                options.seconds, playback.frames, playback.late, playback.bySound ? "sound" : "steady", lateShare,
                Verdict(lateShare < 1.0), playback.worstLateMs);

    // 1080p60 as the player's window gets it (every frame turned into its picture), with four
    // processors kept busy by other work.
    const QString busyInput = folder.filePath("busy.mkv");
    if (MakeInput(1920, 1080, BUSY_FPS, options.seconds, busyInput))
    {
        BusyCores busy(BUSY_CORES);
        EngineRuns busyEngine(busyInput.toStdString(), true);
        const double busyPeriod = 1000.0 / BUSY_FPS;
        // The floor plays the same file at the same time, so that both meet the same machine.
        BarePlaybackResult bare;
        std::thread barePlayer([&] { bare = PlayBare(busyInput.toStdString(), options.seconds); });
        const EngineRuns::Playback loaded = busyEngine.Play(options.seconds, busyPeriod);
        barePlayer.join();
        std::printf("playback 1920x1080 %d fps, %d s, %d busy cores: picture-to-sound offset at the end %.1f ms "
                    "(%s clock, target <= %.1f ms, %s), %d frames shown, %d dropped, %d later than one frame period\n",
                    BUSY_FPS, options.seconds, BUSY_CORES, loaded.endOffsetMs, loaded.bySound ? "sound" : "steady",
                    busyPeriod, Verdict(loaded.frames > 0 && std::abs(loaded.endOffsetMs) <= busyPeriod),
                    loaded.frames, loaded.dropped, loaded.late);
        if (bare.opened)
            std::printf("  against a bare libav decode of the same file played at the same time on one thread "
                        "(decode, then a 32-bit picture of each frame): %d frames shown, %d dropped, %d later than "
                        "one frame period; frames shown engine/bare %.3f, dropped engine %d vs bare %d "
                        "(target 0 dropped, %s)\n",
                        bare.frames, bare.dropped, bare.late,
                        bare.frames > 0 ? static_cast<double>(loaded.frames) / bare.frames : 0.0, loaded.dropped,
                        bare.dropped, Verdict(loaded.dropped == 0));
        else
            std::printf("  libavcodec could not open the 1080p60 input for the bare playback\n");
    }
    else
        std::printf("ffmpeg could not make the 1080p60 input\n");
    monitor.terminate();
    monitor.waitForFinished(3000);

    ReportSilentServerStall(input);
    return 0;
}
