#pragma once

// Stand-ins for the media framework and the engine's collaborators.

#include "Capture/CaptureSourceBase.h"
#include "Capture/ICaptureController.h"
#include "Capture/ICaptureGraphBuilder.h"

#include "Korvel/Proc/IDataAudio.h"
#include "Korvel/Proc/IDataPacket.h"
#include "Korvel/Proc/IDataVideo.h"
#include "Korvel/Proc/IStreamRaw.h"
#include "Korvel/RefCount.h"
#include "Korvel/Time/IChronometer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace Fakes
{
using namespace std::chrono_literals;

// Waits for something another thread does; false when it did not happen within the limit.
inline bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 5s)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// A chronometer whose time the test sets; Now() = the time stamp on a fixed origin.
class Chronometer : public Korvel::Time::IChronometer
{
public:
    time_point Now() const override { return time_point(std::chrono::microseconds(10000000) + m_stamp.load()); }
    std::chrono::microseconds GetCurrentTimeStamp() const override { return m_stamp.load(); }
    void Set(std::chrono::microseconds stamp) { m_stamp.store(stamp); }

private:
    std::atomic<std::chrono::microseconds> m_stamp{std::chrono::microseconds(0)};
};

// Time stamp, duration and a log of the cuts of any piece of data.
template <class Interface>
class Data : public Korvel::RefCounted<Interface>
{
public:
    Data(std::int64_t timeStamp, std::int64_t duration)
        : m_timeStamp(timeStamp)
        , m_duration(duration)
    {
    }
    std::int64_t GetTimeStamp() const override { return m_timeStamp; }
    void SetTimeStamp(std::int64_t timeStamp) override { m_timeStamp = timeStamp; }
    std::int64_t GetDuration() const override { return m_duration; }
    void SetDuration(std::int64_t duration) override { m_duration = duration; }
    void CutHead(std::int64_t d) override
    {
        m_cuts.push_back("head " + std::to_string(d));
        m_timeStamp += d;
        m_duration -= d;
    }
    void CutMiddle(std::int64_t offset, std::int64_t d) override
    {
        m_cuts.push_back("middle " + std::to_string(offset) + " " + std::to_string(d));
        m_duration -= d;
    }
    void CutTail(std::int64_t d) override
    {
        m_cuts.push_back("tail " + std::to_string(d));
        m_duration -= d;
    }
    const std::vector<std::string>& Cuts() const { return m_cuts; }

private:
    std::int64_t m_timeStamp;
    std::int64_t m_duration;
    std::vector<std::string> m_cuts;
};

class Frame : public Data<Korvel::Proc::IDataVideo>
{
public:
    using Data::Data;
    Korvel::Conf::FrameInfo GetFrameInfo() const override { return {}; }
    Korvel::PixFmt GetPixelFormat() const override { return Korvel::PixFmt(28); }
    Korvel::Proc::Details::PlaneTemplate<false> GetPlane(unsigned) override { return {}; }
    Korvel::Proc::Details::PlaneTemplate<true> GetPlane(unsigned) const override { return {}; }
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Copy(int) const override { return nullptr; }
    void Crop(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) override {}
    void Fill(const Korvel::Proc::Color&) override {}
    void SetExtraPlane(unsigned, Korvel::Proc::Details::PlaneTemplate<true>, boost::intrusive_ptr<const Korvel::Proc::IData>) override {}
    unsigned GetExtraPlanesCount() const override { return 0; }
};

class AudioPacket : public Data<Korvel::Proc::IDataAudio>
{
public:
    using Data::Data;
    Korvel::Conf::SampleInfo GetSampleInfo() const override { return {}; }
    std::uint32_t GetSamplesCount() const override { return 0; }
    std::uint8_t* GetData() override { return nullptr; }
    const std::uint8_t* GetData() const override { return nullptr; }
    std::size_t GetDataSize() const override { return 0; }
    unsigned GetPlanesCount() const override { return 1; }
    std::uint8_t* GetPlaneData(unsigned) override { return nullptr; }
    const std::uint8_t* GetPlaneData(unsigned) const override { return nullptr; }
};

class Packet : public Data<Korvel::Proc::IDataPacket>
{
public:
    using Data::Data;
    AVPacket* GetAVPacket() override { return nullptr; }
    const AVPacket* GetAVPacket() const override { return nullptr; }
    std::int64_t GetPts() const override { return GetTimeStamp(); }
    void SetPts(std::int64_t pts) override { SetTimeStamp(pts); }
    std::int64_t GetDts() const override { return GetTimeStamp(); }
    void SetDts(std::int64_t) override {}
    int GetStreamIndex() const override { return 0; }
    void SetStreamIndex(int) override {}
    bool IsKeyFrame() const override { return true; }
    const std::uint8_t* GetData() const override { return nullptr; }
    std::size_t GetSize() const override { return 0; }
    boost::intrusive_ptr<const Korvel::IBlob> AsBlob() const override { return nullptr; }
};

inline boost::intrusive_ptr<Frame> MakeFrame(std::int64_t timeStamp, std::int64_t duration = 33333)
{
    return new Frame(timeStamp, duration);
}

// A leaf source that hands out scripted data. Read blocks while capturing and nothing is
// scripted; it returns null once stopped (or when a null was scripted). A scripted failure
// throws a ReadException of the source's kind.
template <class Interface, class DataType>
class ScriptedSource : public Korvel::Rv::CaptureSourceBase<Interface>
{
public:
    using DataPtr = boost::intrusive_ptr<Korvel::Rv::CaptureDataOf<Interface>>;

    void Script(DataPtr data)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_script.push_back({std::move(data), false});
        m_changed.notify_all();
    }
    void ScriptFailure()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_script.push_back({nullptr, true});
        m_changed.notify_all();
    }
    // With false, StartCapture leaves the source not capturing (a start that silently fails).
    void SetStartWorks(bool works) { m_startWorks = works; }
    void SetStartThrows(bool throws) { m_startThrows = throws; }
    void SetStopThrows(bool throws) { m_stopThrows = throws; }
    // Called at the start of StartCapture (the controller tests look at the clock there).
    std::function<void()> onStart;

    void StartCapture() override
    {
        if (onStart)
            onStart();
        if (m_startThrows)
            throw Korvel::Rv::ICaptureSource::InitializationException(Korvel::Rv::CaptureSourceKindOf<Interface>(),
                                                                     "start failed");
        std::lock_guard<std::mutex> lock(m_mutex);
        m_capturing = m_startWorks;
        ++startCount;
    }
    void StopCapture() override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_capturing = false;
            ++stopCount;
            m_changed.notify_all();
        }
        if (m_stopThrows)
            throw std::runtime_error("stop failed");
    }
    bool IsCapturing() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_capturing;
    }
    void SetSettings(const Korvel::Rv::CaptureSettings&, const Korvel::Rv::Provider& provider) override
    {
        m_provider = provider;
    }
    Korvel::Rv::Provider GetProvider() const override { return m_provider; }
    std::int64_t GetDuration() const override { return 0; }
    auto GetFormatCodec() const -> decltype(std::declval<const Interface&>().GetFormatCodec()) override { return nullptr; }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> GetFormatCodecBase() const override { return nullptr; }

    DataPtr Read() override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_script.empty() || !m_blockWhileCapturing || !m_capturing; });
        if (m_script.empty())
            return nullptr;
        Step step = std::move(m_script.front());
        m_script.pop_front();
        if (step.fail)
            throw Korvel::Rv::ICaptureSource::ReadException(Korvel::Rv::CaptureSourceKindOf<Interface>(), "read failed");
        return step.data;
    }
    // Without blocking, Read returns null as soon as nothing is scripted.
    void SetBlockWhileCapturing(bool block) { m_blockWhileCapturing = block; }

    int startCount = 0;
    int stopCount = 0;

private:
    struct Step
    {
        DataPtr data;
        bool fail;
    };
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Step> m_script;
    bool m_capturing = false;
    bool m_startWorks = true;
    bool m_startThrows = false;
    bool m_stopThrows = false;
    bool m_blockWhileCapturing = true;
    Korvel::Rv::Provider m_provider;
};

class VideoSource : public ScriptedSource<Korvel::Rv::IVideoCaptureSource, Frame>
{
public:
    QRect GetCapturingRect() const override { return {}; }
    double GetScaleFactor() const override { return 1.0; }
};

class AudioSource : public ScriptedSource<Korvel::Rv::IAudioCaptureSource, AudioPacket>
{
public:
    explicit AudioSource(Korvel::Rv::DeviceTypeId type = Korvel::Rv::InputDevice, bool volumeControl = true)
        : m_volumeControl(volumeControl)
    {
        Korvel::Rv::Provider provider;
        provider.type = type;
        SetSettings({}, provider);
    }
    void SetVolume(double volume) override { m_volume = volume; }
    double GetVolume() const override { return m_volume; }
    bool DoesVolumeControlAvailable() const override { return m_volumeControl; }

private:
    double m_volume = 1.0;
    bool m_volumeControl;
};

class AudioMixer : public Korvel::Rv::CaptureSourceBase<Korvel::Rv::IAudioMultiCaptureSource>
{
public:
    explicit AudioMixer(std::vector<boost::intrusive_ptr<Korvel::Rv::IAudioCaptureSource>> sources)
        : m_sources(std::move(sources))
    {
    }
    std::vector<boost::intrusive_ptr<Korvel::Rv::IAudioCaptureSource>> GetSources() const override { return m_sources; }
    void StartCapture() override { m_capturing = true; }
    void StopCapture() override { m_capturing = false; }
    bool IsCapturing() const override { return m_capturing; }
    void SetSettings(const Korvel::Rv::CaptureSettings&, const Korvel::Rv::Provider&) override {}
    Korvel::Rv::Provider GetProvider() const override { return {}; }
    std::int64_t GetDuration() const override { return 0; }
    boost::intrusive_ptr<Korvel::Proc::IDataAudio> Read() override { return nullptr; }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecAudio> GetFormatCodec() const override { return nullptr; }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> GetFormatCodecBase() const override { return nullptr; }
    void SetVolume(double) override {}
    double GetVolume() const override { return 1.0; }
    bool DoesVolumeControlAvailable() const override { return false; }

private:
    std::vector<boost::intrusive_ptr<Korvel::Rv::IAudioCaptureSource>> m_sources;
    std::atomic<bool> m_capturing{false};
};

// Appends "<name>" to a shared journal so tests can check the order of starts and stops.
class Processor : public Korvel::RefCounted<Korvel::Proc::IStreamProcessor>
{
public:
    explicit Processor(std::vector<std::string>* journal = nullptr, std::string name = "processor")
        : m_journal(journal)
        , m_name(std::move(name))
    {
    }
    void SetProcessingEvents(Korvel::Proc::IProcessingEvents* events) override { this->events = events; }
    void Start() override
    {
        Note("start ");
        running = true;
    }
    void Stop() override
    {
        Note("stop ");
        if (onStop)
            onStop();
        running = false;
    }
    bool IsRunning() const override { return running; }

    Korvel::Proc::IProcessingEvents* events = nullptr;
    bool running = false;
    // Runs inside Stop(), as the writer finishes the file (on the writer's thread, say).
    std::function<void()> onStop;

private:
    void Note(const std::string& what)
    {
        if (m_journal)
            m_journal->push_back(what + m_name);
    }
    std::vector<std::string>* m_journal;
    std::string m_name;
};

class Project : public Korvel::Rv::IProject
{
public:
    explicit Project(Korvel::ioPath path)
        : m_path(std::move(path))
    {
    }
    Korvel::ioPath GetFilePath() const override { return m_path; }
    Korvel::Rv::ProjectOutputFile GetOutputFile(Korvel::MediaType type, const std::string& group) const override
    {
        return {m_path, type, group};
    }

private:
    Korvel::ioPath m_path;
};

// A builder that hands out the lists the test prepared, or throws what the test set.
class GraphBuilder : public Korvel::Rv::ICaptureGraphBuilder
{
public:
    void BuildCaptureGraph(const Context& context) override
    {
        ++builds;
        events = context.events;
        clock = context.sourceContext.clock;
        if (onBuild)
            onBuild(context);
        for (const auto& processor : processors)
            processor->SetProcessingEvents(context.events);
    }
    void Cleanup() override { ++cleanups; }
    std::vector<boost::intrusive_ptr<Korvel::Rv::ICaptureSource>> GetCaptureSourceList() const override { return sources; }
    std::vector<boost::intrusive_ptr<Korvel::Proc::IStreamProcessor>> GetStreamProcessorList() const override
    {
        return processors;
    }

    std::vector<Korvel::Rv::CaptureOutput> GetOutputList() const override { return outputs; }

    std::vector<boost::intrusive_ptr<Korvel::Rv::ICaptureSource>> sources;
    std::vector<boost::intrusive_ptr<Korvel::Proc::IStreamProcessor>> processors;
    // The files the graph writes, checked by the stop.
    std::vector<Korvel::Rv::CaptureOutput> outputs;
    std::function<void(const Context&)> onBuild;
    Korvel::Proc::IProcessingEvents* events = nullptr;
    std::shared_ptr<Korvel::Rv::ICaptureClock> clock;
    int builds = 0;
    int cleanups = 0;
};

class GraphBuilderFactory : public Korvel::Rv::ICaptureGraphBuilderFactory
{
public:
    std::shared_ptr<Korvel::Rv::ICaptureGraphBuilder> CreateGraphBuilder() override { return builder; }
    std::shared_ptr<GraphBuilder> builder = std::make_shared<GraphBuilder>();
};

// Writes every notification into a journal, "Before..." / "After..." with its arguments.
class Observer : public Korvel::Rv::ICaptureControllerObserver
{
public:
    void BeforeCaptureStarted(const std::shared_ptr<Korvel::Rv::IProject>&, const Korvel::Rv::CaptureSettings&,
                              const std::vector<Korvel::Rv::Provider>& inputs) override
    {
        Note("BeforeCaptureStarted " + std::to_string(inputs.size()));
    }
    void BeforeCapturePaused(Korvel::Rv::CapturePauseReason reason) override
    {
        Note("BeforeCapturePaused " + std::to_string(reason));
    }
    void BeforeCaptureResumed() override { Note("BeforeCaptureResumed"); }
    void BeforeCaptureStopped(const std::shared_ptr<Korvel::Rv::IProject>&, const std::vector<Korvel::Rv::Provider>&,
                              Korvel::Rv::CaptureStopReason reason) override
    {
        Note("BeforeCaptureStopped " + std::to_string(reason));
    }
    void AfterCaptureStarted(const std::shared_ptr<Korvel::Rv::IProject>&, const Korvel::Rv::CaptureSettings&,
                             const std::vector<Korvel::Rv::Provider>& inputs) override
    {
        Note("AfterCaptureStarted " + std::to_string(inputs.size()));
    }
    void AfterCapturePaused(Korvel::Rv::CapturePauseReason reason) override
    {
        Note("AfterCapturePaused " + std::to_string(reason));
    }
    void AfterCaptureResumed() override { Note("AfterCaptureResumed"); }
    void AfterCaptureStopped(const std::shared_ptr<Korvel::Rv::IProject>& project) override
    {
        Note(std::string("AfterCaptureStopped ") + (project ? "project" : "null"));
    }
    void OnCaptureError(const std::exception_ptr& error) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            errors.push_back(error);
        }
        Note("OnCaptureError");
    }

    std::vector<std::string> Journal() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_journal;
    }
    std::vector<std::exception_ptr> errors;

protected:
    void Note(const std::string& entry)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_journal.push_back(entry);
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_journal;
};
}
