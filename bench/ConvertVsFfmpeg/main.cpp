#include <Korvel/ClientAPI/PresetStorage.h>
#include <Korvel/Conf/IPreset.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/IComputingResourceManager.h>
#include <Korvel/Rv/Converter/ConverterController.h>
#include <Korvel/Rv/Converter/ConverterFactory.h>
#include <Korvel/Rv/Project/MixedProjectStreamsBuilder.h>
#include <Korvel/Time/SteadyClock.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <glog/logging.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <sys/resource.h>

namespace
{
using Korvel::Core::Property;

constexpr const char* X264_PRESET = "veryfast";
constexpr std::int64_t VIDEO_BITRATE = 8000000;
constexpr std::int64_t AUDIO_BITRATE = 192000;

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
            options.seconds = std::atoi(argv[i + 1]);
    }
    return options;
}

// Wall time and the CPU time of this process and of its waited-for children.
struct Measure
{
    double wall = 0;
    double cpu = 0;
};

double CpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

Measure Time(const std::function<bool()>& run, bool& ok)
{
    const double selfBefore = CpuSeconds(RUSAGE_SELF);
    const double childrenBefore = CpuSeconds(RUSAGE_CHILDREN);
    QElapsedTimer timer;
    timer.start();
    ok = run();
    Measure measure;
    measure.wall = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    measure.cpu = CpuSeconds(RUSAGE_SELF) - selfBefore + CpuSeconds(RUSAGE_CHILDREN) - childrenBefore;
    return measure;
}

bool RunFfmpeg(const QStringList& arguments)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start("ffmpeg", QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments);
    return ffmpeg.waitForFinished(-1) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

// A moving test picture with a tone, H.264/AAC in Matroska.
bool MakeInput(const Options& options, const QString& path)
{
    const QString size = QString("%1x%2").arg(options.width).arg(options.height);
    return RunFfmpeg({"-f", "lavfi", "-i", QString("testsrc2=s=%1:r=30:d=%2").arg(size).arg(options.seconds), "-f",
                      "lavfi", "-i", QString("sine=frequency=440:sample_rate=48000:duration=%1").arg(options.seconds),
                      "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", path});
}

struct EngineObserver : Korvel::Rv::IConverterObserver
{
    std::optional<StopReason> stopped;
    std::optional<Korvel::Proc::ProcessingError> error;
    void OnStart(const Korvel::Rv::ConvertationContext&) override {}
    void OnStop(StopReason reason) override { stopped = reason; }
    void OnError(const Korvel::Proc::ProcessingError& e) override { error = e; }
    void OnPause() override {}
    void OnResume() override {}
    void OnProgress(float, std::chrono::microseconds, std::chrono::microseconds) override {}
};

bool RunEngine(const QString& input, const QString& output, boost::intrusive_ptr<const Korvel::Conf::IPreset> preset)
{
    Korvel::Rv::ConverterController controller(std::make_shared<Korvel::Rv::ConverterFactory>(
        std::make_shared<Korvel::Rv::MixedProjectStreamsBuilder>(), nullptr, std::make_shared<Korvel::Time::SteadyClock>()));
    EngineObserver observer;
    controller.RegisterEventHandler(&observer);
    Korvel::Rv::ConvertationContext context;
    context.source = input.toStdString();
    context.target = output.toStdString();
    context.video.emplace();
    context.video->preset = std::move(preset);
    controller.Start(context);
    while (!observer.stopped && !observer.error)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    controller.UnregisterEventHandler(&observer);
    if (observer.error)
        std::printf("  engine error %d: %s\n", static_cast<int>(observer.error->GetErrorCode()),
                    observer.error->GetDescription().c_str());
    return observer.stopped == Korvel::Rv::IConverterObserver::Finished;
}

// The catalogue's mp4 preset with the fixed x264 preset and constant bitrates of this benchmark.
boost::intrusive_ptr<const Korvel::Conf::IPreset> Mp4Preset(const Korvel::ClientAPI::PresetStorage& presets)
{
    const auto preset = presets.GetPreset("mp4_h_264")->Copy();
    Property video = preset->GetStreamSettings(0);
    Property& codec = video["filter_video_codec"];
    codec.SetChildT("bitrate_mode", std::string("cbr"));
    codec.SetChildT("bitrate", VIDEO_BITRATE);
    codec.SetChildT("codec_options_encode/preset", std::string(X264_PRESET));
    preset->SetStreamSettings(0, video);
    Property audio = preset->GetStreamSettings(1);
    audio["filter_audio_codec"].SetChildT("bitrate", AUDIO_BITRATE);
    preset->SetStreamSettings(1, audio);
    return preset;
}

// The catalogue's GIF preset at 15 frames a second.
boost::intrusive_ptr<const Korvel::Conf::IPreset> GifPreset(const Korvel::ClientAPI::PresetStorage& presets)
{
    const auto preset = presets.GetPreset("gif")->Copy();
    Property video = preset->GetStreamSettings(0);
    video["FILTER_FRAME_RATE_S"].SetChildT("fps", Property::Rational(15, 1));
    preset->SetStreamSettings(0, video);
    return preset;
}

// What ffprobe says of the first video stream and the file, to see that both runs made the same.
std::string Describe(const QString& file)
{
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                            "stream=codec_name,profile,width,height,avg_frame_rate,nb_frames:format=bit_rate,duration",
                            "-of", "compact=p=0:nk=0", file});
    probe.waitForFinished(60000);
    return QString::fromUtf8(probe.readAllStandardOutput()).simplified().toStdString();
}

void Report(const char* what, bool engineOk, const Measure& engine, bool ffmpegOk, const Measure& ffmpeg, double target)
{
    std::printf("%s\n", what);
    std::printf("  engine: %s wall %.2f s, cpu %.2f s\n", engineOk ? "ok" : "FAILED", engine.wall, engine.cpu);
    std::printf("  ffmpeg: %s wall %.2f s, cpu %.2f s\n", ffmpegOk ? "ok" : "FAILED", ffmpeg.wall, ffmpeg.cpu);
    if (engineOk && ffmpegOk)
    {
        const double ratio = engine.wall / ffmpeg.wall;
        std::printf("  ratio (wall): %.3f (target <= %.2f: %s), ratio (cpu): %.3f\n", ratio, target,
                    ratio <= target ? "met" : "MISSED", engine.cpu / ffmpeg.cpu);
    }
}
}

int main(int argc, char** argv)
{
    google::InitGoogleLogging(argv[0]);
    FLAGS_minloglevel = google::GLOG_WARNING;
    FLAGS_logtostderr = true;
    QCoreApplication application(argc, argv);
    const Options options = ParseOptions(argc, argv);

    auto& core = Korvel::Core::CoreManager::Instance();
    const std::filesystem::path plugin(FFMUXER_PLUGIN_PATH);
    core.Initialize({}, {{"muxers", {{plugin.parent_path().string(), {plugin.filename().string()}}}}}, nullptr);
    core.WaitUntilInitialized();
    // As the program starts the core: encoders and decoders may use every processor.
    core.GetComputingResourceManager()->SetMultithreading(true);
    const auto presets = Korvel::ClientAPI::PresetStorage::Create();
    presets->LoadPresets(Korvel::ioPath("Presets-utf8-vistrel.json"), Korvel::ioPath());

    QTemporaryDir folder;
    const QString input = folder.filePath("input.mkv");
    std::printf("input: %dx%d, 30 fps, %d s, H.264/AAC\n", options.width, options.height, options.seconds);
    if (!MakeInput(options, input))
    {
        std::printf("ffmpeg could not make the input\n");
        return 1;
    }

    bool engineOk = false;
    bool ffmpegOk = false;
    const Measure engine =
        Time([&] { return RunEngine(input, folder.filePath("engine.mp4"), Mp4Preset(*presets)); }, engineOk);
    const QString bitrate = QString::number(VIDEO_BITRATE);
    // Threads: both leave libx264 its own choice (ffmpeg's default, the engine's export setting).
    const Measure ffmpeg = Time(
        [&] {
            return RunFfmpeg({"-i", input, "-c:v", "libx264", "-preset", X264_PRESET, "-b:v", bitrate, "-maxrate",
                              bitrate, "-bufsize", QString::number(2 * VIDEO_BITRATE), "-threads", "0", "-c:a", "aac",
                              "-b:a", QString::number(AUDIO_BITRATE), folder.filePath("ffmpeg.mp4")});
        },
        ffmpegOk);
    Report("MP4 (libx264 veryfast, 8 Mb/s CBR, AAC 192 kb/s)", engineOk, engine, ffmpegOk, ffmpeg, 1.05);
    std::printf("  engine file: %s\n  ffmpeg file: %s\n", Describe(folder.filePath("engine.mp4")).c_str(),
                Describe(folder.filePath("ffmpeg.mp4")).c_str());

    const Measure engineGif =
        Time([&] { return RunEngine(input, folder.filePath("engine.gif"), GifPreset(*presets)); }, engineOk);
    const Measure ffmpegGif = Time(
        [&] {
            return RunFfmpeg({"-i", input, "-an", "-filter_complex",
                              "[0:v]fps=15,split[a][b];[a]palettegen[p];[b][p]paletteuse", folder.filePath("ffmpeg.gif")});
        },
        ffmpegOk);
    Report("GIF at 15 fps (palette)", engineOk, engineGif, ffmpegOk, ffmpegGif, 1.15);
    std::printf("  engine file: %s\n  ffmpeg file: %s\n", Describe(folder.filePath("engine.gif")).c_str(),
                Describe(folder.filePath("ffmpeg.gif")).c_str());
    return 0;
}
