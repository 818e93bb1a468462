// Records the same moving screen content twice, once with the capture engine and once with
// ffmpeg's x11grab device, both with libx264 (ultrafast, baseline, key frame every 25 frames, no
// B-frames, CRF 23, 30 fps) into Matroska, and compares frames delivered and CPU time spent.
//
//   bench_capture_vs_ffmpeg [seconds=10]
//
// Needs $DISPLAY with a 1920x1080 screen (scripts/run.sh starts Xvfb when there is none). The
// moving content runs in a child process so that neither recorder is charged for it.

#include "Capture/CaptureController.h"
#include "Capture/CaptureOverlayManager.h"
#include "Capture/Graph/CaptureGraphBuilderFactory.h"
#include "Capture/Graph/CaptureSourceFactory.h"
#include "Capture/Graph/EncoderFactory.h"
#include "Capture/Graph/MediaCreator.h"
#include "Korvel/Core/CoreManager.h"
#include "Korvel/Rv/AudioController.h"
#include "Korvel/Rv/Project/Project.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"
#include "Korvel/Time/Chronometer.h"
#include "Lumetra/Testing/MovingContent.h"
#include "MuxerFactory/MkvMuxerFactory.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <sys/resource.h>
#include <sys/wait.h>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>
#include <unistd.h>

namespace
{
constexpr int FPS = 30;
constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;

double Seconds(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

struct Result
{
    long frames = 0;
    double duration = 0.0;
    double cpuSeconds = 0.0;
};

// Frames and duration of the video stream of a file, from ffprobe.
void ProbeInto(const std::string& path, Result& result)
{
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-count_packets", "-select_streams", "v:0", "-show_entries",
                            "stream=nb_read_packets:format=duration", "-of", "json", QString::fromStdString(path)});
    probe.waitForFinished(60000);
    const auto json = nlohmann::json::parse(probe.readAllStandardOutput().toStdString(), nullptr, false);
    if (json.is_discarded() || !json.contains("streams") || json["streams"].empty())
        return;
    result.frames = std::stol(json["streams"][0]["nb_read_packets"].get<std::string>());
    result.duration = std::stod(json["format"]["duration"].get<std::string>());
}

Result RecordWithEngine(const std::string& path, double seconds)
{
    auto& core = Korvel::Core::CoreManager::Instance();
    const std::filesystem::path plugin(FFMUXER_PLUGIN_PATH);
    core.Initialize({}, {{"muxers", {{plugin.parent_path().string(), {plugin.filename().string()}}}}}, nullptr);
    core.WaitUntilInitialized();

    Korvel::Testing::SettingsStores stores;
    auto general = std::make_shared<Korvel::Rv::CaptureGeneralSettings>(stores.application);
    auto audio = std::make_shared<Korvel::Rv::AudioController>(nullptr, nullptr);
    auto creator = std::make_shared<Korvel::Rv::MediaCreator>(
        std::make_shared<Korvel::Rv::MkvMuxerFactory>(), std::make_shared<Korvel::Rv::EncoderFactory>(),
        std::make_shared<Korvel::Rv::CaptureSourceFactory>(audio), nullptr, nullptr);
    Korvel::Rv::CaptureController controller(std::make_shared<Korvel::Time::Chronometer>(),
                                             std::make_shared<Korvel::Rv::CaptureGraphBuilderFactory>(general, creator),
                                             std::make_shared<Korvel::Rv::CaptureOverlayManager>());

    Korvel::Rv::CaptureSettings settings;
    auto codec = std::make_shared<Korvel::Rv::CodecSettingsH264>();
    codec->SetBitrateMode(Korvel::Rv::VideoCodecSettings::BITRATE_MODE_QUALITY);
    codec->SetQuality(23);
    codec->SetSpeedPreset(0);
    settings.video.codec = codec;
    settings.video.frameRate = FPS;
    settings.effects.showCursor = false;
    settings.area.rect = QRect(0, 0, WIDTH, HEIGHT);

    Korvel::Rv::Provider screen;
    screen.type = Korvel::Rv::Screen;
    screen.uid = "screen:0";
    screen.name = "Screen 1";
    screen.captureArea = settings.area.rect;

    controller.Initialize(std::make_shared<Korvel::Rv::Project>(Korvel::ioPath(path)), settings, {screen},
                          Korvel::Rv::CaptureModeDefault);
    const double before = ProcessCpuSeconds();
    controller.StartCapture();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    controller.StopCapture(Korvel::Rv::CaptureStopReasonStop);
    Result result;
    result.cpuSeconds = ProcessCpuSeconds() - before;
    ProbeInto(path, result);
    return result;
}

Result RecordWithFfmpeg(const std::string& path, double seconds)
{
    const std::string display = qgetenv("DISPLAY").toStdString();
    const std::string size = std::to_string(WIDTH) + "x" + std::to_string(HEIGHT);
    const std::string duration = std::to_string(seconds);
    const pid_t child = fork();
    if (child == 0)
    {
        execlp("ffmpeg", "ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "x11grab", "-draw_mouse", "0", "-framerate",
               "30", "-video_size", size.c_str(), "-i", (display + "+0,0").c_str(), "-t", duration.c_str(), "-c:v",
               "libx264", "-preset", "ultrafast", "-profile:v", "baseline", "-g", "25", "-bf", "0", "-crf", "23",
               "-pix_fmt", "yuv420p", path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    Result result;
    int status = 0;
    rusage usage{};
    if (child > 0 && wait4(child, &status, 0, &usage) == child)
        result.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    ProbeInto(path, result);
    return result;
}

void Print(const char* name, const Result& r, double seconds)
{
    const long expected = static_cast<long>(seconds * FPS);
    const double recorded = r.duration > 0 ? r.duration : seconds;
    std::printf("%-8s delivered %.2f fps (%ld frames in %.2f s), dropped %ld (%.2f%%), CPU %.3f s per recorded s\n",
                name, r.frames / recorded, r.frames, recorded, std::max(0L, expected - r.frames),
                100.0 * std::max(0L, expected - r.frames) / expected, r.cpuSeconds / recorded);
}
}

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    if (qgetenv("DISPLAY").isEmpty())
    {
        std::fprintf(stderr, "bench_capture_vs_ffmpeg: needs an X display (DISPLAY)\n");
        return 2;
    }
    if (argc > 1 && std::string(argv[1]) == "--content")
    {
        Lumetra::Testing::MovingContent content(60);
        pause();
        return 0;
    }
    QApplication app(argc, argv);

    QProcess content;
    content.start(QCoreApplication::applicationFilePath(), {"--content"});
    content.waitForStarted();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    QTemporaryDir folder;
    const Result ours = RecordWithEngine(QDir(folder.path()).filePath("engine.mkv").toStdString(), seconds);
    const Result theirs = RecordWithFfmpeg(QDir(folder.path()).filePath("ffmpeg.mkv").toStdString(), seconds);
    content.kill();
    content.waitForFinished();

    std::printf("Recording %.0f s of %dx%d moving content at %d fps, libx264 ultrafast baseline, GOP 25, CRF 23\n",
                seconds, WIDTH, HEIGHT, FPS);
    Print("engine", ours, seconds);
    Print("ffmpeg", theirs, seconds);
    const double ourRate = ours.cpuSeconds / (ours.duration > 0 ? ours.duration : seconds);
    const double theirRate = theirs.cpuSeconds / (theirs.duration > 0 ? theirs.duration : seconds);
    std::printf("CPU ratio engine/ffmpeg: %.2f\n", theirRate > 0 ? ourRate / theirRate : 0.0);
    return 0;
}
