#pragma once

#include <Korvel/ClientAPI/PresetStorage.h>
#include <Korvel/Rv/Converter/ConverterFactory.h>
#include <Korvel/Rv/Converter/IConverterFactory.h>
#include <Korvel/Rv/IProgressStrategy.h>
#include <Korvel/Rv/IResultStrategy.h>
#include <Korvel/Rv/Converting/ConvertationContext.h>
#include <Korvel/Rv/Converting/IConverterObserver.h>
#include <Korvel/Rv/Project/MixedProjectStreamsBuilder.h>
#include <Korvel/Time/SteadyClock.h>
#include <Lumetra/Testing/MediaFixtures.h>
#include <MuxerFactory/Testing/MediaCore.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace ConvertingTesting
{
using Korvel::Rv::ConvertationContext;
using Korvel::Rv::IConverterObserver;
using StopReason = Korvel::Rv::IConverterObserver::StopReason;

// Runs the event loop until `done` or the time limit; true when done.
inline bool SpinUntil(const std::function<bool()>& done, int milliseconds = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return done();
}

inline void SpinFor(int milliseconds)
{
    SpinUntil([] { return false; }, milliseconds);
}

// A fresh folder for one test.
inline std::string TestFolder()
{
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    const std::string folder = MediaFixtures::Folder() + "/out_" + name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline void Touch(const std::string& path, const std::string& content = "x")
{
    std::ofstream(path, std::ios::binary) << content;
}

// Ten seconds at 25 fps, 480x270 with a tone: H.264 and AAC in MP4. An export of it takes about
// a second, time for a few progress reports.
inline std::string ShortClip()
{
    const std::string path = MediaFixtures::Folder() + "/short_clip.mp4";
    if (std::filesystem::exists(path))
        return path;
    const bool made = MediaFixtures::RunFfmpeg(
        {"-f", "lavfi", "-i", "testsrc=s=480x270:r=25:d=10", "-f", "lavfi", "-i",
         "sine=frequency=440:sample_rate=44100:duration=10", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
         "yuv420p", "-c:a", "aac"},
        path);
    return made ? path : std::string();
}

inline boost::intrusive_ptr<const Korvel::Conf::IPreset> Preset(const std::string& id)
{
    static const auto storage = [] {
        auto presets = Korvel::ClientAPI::PresetStorage::Create();
        presets->LoadPresets(Korvel::ioPath(MediaFixtures::Folder()) / "no-such-folder" / "Presets-utf8-vistrel.json",
                             Korvel::ioPath());
        return presets;
    }();
    return storage->GetPreset(id);
}

// An export that encodes: the clip would otherwise be copied without encoding (Velocopy), which
// finishes before a test can watch its progress or cancel it.
inline ConvertationContext VideoRequest(const std::string& source, const std::string& target,
                                        const std::string& presetId = "mp4_h_264")
{
    ConvertationContext context;
    context.source = source;
    context.target = target;
    context.video.emplace();
    context.video->preset = Preset(presetId);
    context.video->velocopyDisabled = true;
    return context;
}

inline ConvertationContext PhotoRequest(const std::string& source, const std::string& target,
                                        const std::string& format)
{
    ConvertationContext context;
    context.source = source;
    context.target = target;
    context.photo.emplace();
    context.photo->format = format;
    return context;
}

// Every call of a progress strategy, in order; answers the cancel question with `answer`.
class RecordingProgress : public Korvel::Rv::IProgressStrategy
{
public:
    std::vector<std::string> calls;
    std::vector<float> progress;
    ConvertationContext started;
    std::function<QString()> acceleration;
    // What OnPause answers: Stop, Continue, or nothing for -1.
    int answer = -1;
    std::function<void(const std::string&)> onCall;

    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

    void SetProgressText(const std::function<QString()>&) override {}
    void SetAccelerationInfo(const std::function<QString()>& getter) override { acceleration = getter; }
    void SetSaveFormatTextGetter(const std::function<QString()>&) override {}
    void Process(float value, const QTime&, const QTime&) override
    {
        progress.push_back(value);
        Note("Process");
    }
    void OnPause() override
    {
        Note("OnPause");
        if (answer >= 0)
            emit UserSelectedAction(static_cast<UserAction>(answer));
    }
    void OnResume() override { Note("OnResume"); }
    void OnStart(const ConvertationContext& context) override
    {
        started = context;
        Note("OnStart");
    }
    void OnStop() override { Note("OnStop"); }

private:
    void Note(const std::string& call)
    {
        calls.push_back(call);
        if (onCall)
            onCall(call);
    }
};

template <class Result>
class RecordingResultOf : public Korvel::Rv::IResultStrategy<ConvertationContext, Result>
{
public:
    struct Call
    {
        ConvertationContext context;
        Result result;
    };
    std::vector<Call> calls;
    std::function<void()> onProcess;

    void SetSuccessText(const std::function<QString()>&) override {}
    void Process(const ConvertationContext& context, const Result& result) override
    {
        calls.push_back({context, result});
        if (onProcess)
            onProcess();
    }
};
using RecordingResult = RecordingResultOf<StopReason>;
using RecordingError = RecordingResultOf<Korvel::Proc::ProcessingError>;

// A job that ends as told without touching the file system: Finished at once, Finished once
// released, or by throwing. Stop ends it StoppedByUser.
class ScriptedJob : public Korvel::Rv::IConversionJob
{
public:
    enum class Kind
    {
        Finish,
        WaitForRelease,
        Throw,
    };
    ScriptedJob(Kind kind, std::shared_ptr<std::atomic<bool>> released, int acceleration = 0)
        : m_kind(kind), m_released(std::move(released)), m_acceleration(acceleration)
    {
    }

    StopReason Run(Korvel::Rv::IConversionJobEvents& events) override
    {
        events.OnJobStarted();
        if (m_kind == Kind::Throw)
            throw std::runtime_error("scripted failure");
        while (m_kind == Kind::WaitForRelease && !*m_released && !m_stopped)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (m_stopped)
            return IConverterObserver::StoppedByUser;
        events.OnJobProgress(1.0f);
        return IConverterObserver::Finished;
    }
    void Pause() override {}
    void Resume() override {}
    void Stop() override { m_stopped = true; }
    int GetAccelerationType() const override { return m_acceleration; }

private:
    Kind m_kind;
    std::shared_ptr<std::atomic<bool>> m_released;
    int m_acceleration;
    std::atomic<bool> m_stopped{false};
};

// Makes scripted jobs, or throws itself (`throwOnCreate`); counts what it was asked.
class ScriptedFactory : public Korvel::Rv::IConverterFactory
{
public:
    ScriptedJob::Kind kind = ScriptedJob::Kind::Finish;
    bool throwOnCreate = false;
    int acceleration = 0;
    int created = 0;
    std::shared_ptr<std::atomic<bool>> released = std::make_shared<std::atomic<bool>>(false);

    std::unique_ptr<Korvel::Rv::IConversionJob> CreateVideoConversion(const ConvertationContext&) override
    {
        ++created;
        if (throwOnCreate)
            throw std::runtime_error("factory failure");
        return std::make_unique<ScriptedJob>(kind, released, acceleration);
    }
};

// The real export, slowed down: every progress report of the job waits a little on the job's
// thread, so that a few seconds of a small clip give a person (or a test) time to act. That
// delays the reports only: the export itself runs on threads of its own and is done in about a
// second, sooner than a busy machine shows a dialog and lets a click reach it. Held (`Hold`), an
// export made from then on waits at its start until `Release`, so that a test that asks to cancel
// meets a running export however slow the machine; its own pause, resume and stop reach the real
// export as ever, and a resume asked for while it is held takes effect at the release.
class SlowedRealFactory : public Korvel::Rv::IConverterFactory
{
public:
    explicit SlowedRealFactory(std::chrono::milliseconds perReport = std::chrono::milliseconds(0))
        : m_perReport(perReport)
        , m_real(std::make_shared<Korvel::Rv::ConverterFactory>(std::make_shared<Korvel::Rv::MixedProjectStreamsBuilder>(),
                                                                nullptr, std::make_shared<Korvel::Time::SteadyClock>()))
    {
        MuxerFactoryTesting::StartMediaCoreWithMuxer();
    }

    void Hold() { m_held->store(true); }
    // Lets a held export go on (at its next progress report, within a fifth of a second).
    void Release() { m_held->store(false); }

    std::unique_ptr<Korvel::Rv::IConversionJob> CreateVideoConversion(const ConvertationContext& context) override
    {
        return std::make_unique<SlowedJob>(m_real->CreateVideoConversion(context), m_perReport, m_held);
    }

private:
    class SlowedJob : public Korvel::Rv::IConversionJob, private Korvel::Rv::IConversionJobEvents
    {
    public:
        SlowedJob(std::unique_ptr<Korvel::Rv::IConversionJob> job, std::chrono::milliseconds perReport,
                  std::shared_ptr<std::atomic<bool>> held)
            : m_job(std::move(job)), m_perReport(perReport), m_held(std::move(held))
        {
        }
        StopReason Run(Korvel::Rv::IConversionJobEvents& events) override
        {
            m_events = &events;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (*m_held)
                {
                    m_holding = true;
                    m_job->Pause();
                }
            }
            return m_job->Run(*this);
        }
        void Pause() override
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_paused = true;
            m_job->Pause();
        }
        void Resume() override
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_paused = false;
            if (!m_holding)
                m_job->Resume();
        }
        void Stop() override { m_job->Stop(); }
        int GetAccelerationType() const override { return m_job->GetAccelerationType(); }

    private:
        void OnJobStarted() override { m_events->OnJobStarted(); }
        void OnJobProgress(float progress) override
        {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_holding && !*m_held)
                {
                    m_holding = false;
                    if (!m_paused)
                        m_job->Resume();
                }
            }
            m_events->OnJobProgress(progress);
            std::this_thread::sleep_for(m_perReport);
        }

        std::unique_ptr<Korvel::Rv::IConversionJob> m_job;
        std::chrono::milliseconds m_perReport;
        std::shared_ptr<std::atomic<bool>> m_held;
        Korvel::Rv::IConversionJobEvents* m_events = nullptr;
        std::mutex m_mutex;
        bool m_holding = false;
        bool m_paused = false;
    };

    std::chrono::milliseconds m_perReport;
    std::shared_ptr<Korvel::Rv::IConverterFactory> m_real;
    std::shared_ptr<std::atomic<bool>> m_held = std::make_shared<std::atomic<bool>>(false);
};
}
