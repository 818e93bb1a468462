/*
 * Runs one export through the conversion engine and one through the ffmpeg program, and measures
 * both the same way. Time wraps either of them in a callable and takes wall time and CPU time
 * around it, and Report sets the two measures against each other. StartMediaCore has to run before
 * RunEngine, which starts a controller and pumps this thread's events until its observer has seen
 * a stop or an error. RunFfmpeg and Describe start child processes and wait for them.
 */
#include "ConvertBench.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/IComputingResourceManager.h>
#include <Korvel/Rv/Converter/ConverterController.h>
#include <Korvel/Rv/Converter/ConverterFactory.h>
#include <Korvel/Rv/Project/MixedProjectStreamsBuilder.h>
#include <Korvel/Time/SteadyClock.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <glog/logging.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include <sys/resource.h>

namespace ConvertBench
{
namespace
{
double CpuSeconds(int who)
{
    // User and system time are added up, seconds and microseconds apart: 2 s 500000 us of user
    // time and 0 s 250000 us of system time give 2.75.
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Both fields stay empty while the export runs; the first one to be filled ends the wait in
// RunEngine.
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
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    // Arguments are taken two by two as name and value, and unknown names are skipped with their
    // value. A flag that has no value therefore belongs at the end, where it does not shift the
    // pairs.
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (std::strcmp(argv[i], "--size") == 0)
            std::sscanf(argv[i + 1], "%dx%d", &options.width, &options.height);
        else if (std::strcmp(argv[i], "--seconds") == 0)
            options.seconds = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--cuts") == 0)
            options.cuts = std::max(1, std::atoi(argv[i + 1]));
    }
    return options;
}

Measure Time(const std::function<bool()>& run, bool& ok)
{
    // Both counters run for the whole life of the process, so only the difference across `run`
    // belongs to it.
    const double selfBefore = CpuSeconds(RUSAGE_SELF);
    const double childrenBefore = CpuSeconds(RUSAGE_CHILDREN);
    QElapsedTimer timer;
    timer.start();
    ok = run();
    Measure measure;
    measure.wall = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    // The system adds a child's time to RUSAGE_CHILDREN only once it has been waited for.
    // RunFfmpeg waits before it returns, so its cost is in here, while the engine's threads count
    // under RUSAGE_SELF.
    measure.cpu = CpuSeconds(RUSAGE_SELF) - selfBefore + CpuSeconds(RUSAGE_CHILDREN) - childrenBefore;
    return measure;
}

bool RunFfmpeg(const QStringList& arguments)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start("ffmpeg", QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments);
    // There is no time limit (-1). A program that could not be started makes waitForFinished
    // return false, so that counts as a failure like a crash or a non-zero exit code.
    return ffmpeg.waitForFinished(-1) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

boost::intrusive_ptr<Korvel::ClientAPI::PresetStorage> StartMediaCore(const char* program)
{
    google::InitGoogleLogging(program);
    FLAGS_minloglevel = google::GLOG_WARNING;
    FLAGS_logtostderr = true;
    auto& core = Korvel::Core::CoreManager::Instance();
    const std::filesystem::path plugin(FFMUXER_PLUGIN_PATH);
    // The plug-in's full path is split into its folder and its file name, the form the list of
    // plug-ins takes.
    core.Initialize({}, {{"muxers", {{plugin.parent_path().string(), {plugin.filename().string()}}}}}, nullptr);
    core.WaitUntilInitialized();
    // As the program starts the core: encoders and decoders may use every processor.
    core.GetComputingResourceManager()->SetMultithreading(true);
    const auto presets = Korvel::ClientAPI::PresetStorage::Create();
    presets->LoadPresets(Korvel::ioPath("Presets-utf8-vistrel.json"), Korvel::ioPath());
    return presets;
}

bool RunEngine(const Korvel::Rv::ConvertationContext& context, int* acceleration)
{
    Korvel::Rv::ConverterController controller(std::make_shared<Korvel::Rv::ConverterFactory>(
        std::make_shared<Korvel::Rv::MixedProjectStreamsBuilder>(), nullptr, std::make_shared<Korvel::Time::SteadyClock>()));
    EngineObserver observer;
    controller.RegisterEventHandler(&observer);
    controller.Start(context);
    if (acceleration)
        *acceleration = controller.GetAccelerationType();
    // No time limit applies here. The sleep keeps the wait from using a whole processor, which
    // would show up in the measured CPU time, and can add about 5 ms to the wall time.
    while (!observer.stopped && !observer.error)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    // `observer` is declared after `controller` and so destroyed before it; without this call the
    // controller would still hold its address then.
    controller.UnregisterEventHandler(&observer);
    if (observer.error)
        std::printf("  engine error %d: %s\n", static_cast<int>(observer.error->GetErrorCode()),
                    observer.error->GetDescription().c_str());
    // An empty `stopped` compares unequal to Finished, so an export that ended with only an error
    // returns false, as does a stop for another reason.
    return observer.stopped == Korvel::Rv::IConverterObserver::Finished;
}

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
    // The time of a failed run says nothing about speed, so a ratio needs both. 57 s against 60 s
    // gives 0.950, which meets a target of 1.05.
    if (engineOk && ffmpegOk)
    {
        const double ratio = engine.wall / ffmpeg.wall;
        std::printf("  ratio (wall): %.3f (target <= %.2f: %s), ratio (cpu): %.3f\n", ratio, target,
                    ratio <= target ? "met" : "MISSED", engine.cpu / ffmpeg.cpu);
    }
}
}
