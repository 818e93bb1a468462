/*
 * Plays the part of the camera library from the factory down to single frames. A Factory hands out
 * one Monitor and one Session; the session reports to its registered observer as its Start value
 * says and passes on its Provider, which gives out its one Stream. These objects exist from
 * construction and every call returns the same ones, so a test can prepare or inspect them before
 * and after the code under test uses them. Stream and Session may be used from several threads and
 * guard their state with their own mutexes, while the other classes have no locking.
 */
#pragma once

// Stand-ins for the camera library: devices with scripted modes, a factory that records what it
// is asked for, and sessions and streams the test drives.

#include "../Fakes.h"

#include "Korvel/CaptuRE/CaptureFactory.h"
#include "Korvel/Proc/DataVideoFF.h"

#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace CameraFakes
{
using FrameRate = boost::rational<long long>;
using Rates = std::vector<boost::rational<long long>>;

using Chronometer = Fakes::Chronometer;

// Width and height are reported as 0, so modes differ only in their description and their rates.
class Mode : public Korvel::RefCounted<Korvel::CaptuRE::IVideoCaptureSettings>
{
public:
    Mode(std::string description, Rates rates) : m_description(std::move(description)), m_rates(std::move(rates)) {}
    int GetKind() const override { return Korvel::CaptuRE::kDeviceKindVideo; }
    std::string GetDescription() const override { return m_description; }
    unsigned GetWidth() const override { return 0; }
    unsigned GetHeight() const override { return 0; }
    Rates GetFrameRates() const override { return m_rates; }
    // Keeps the choice for the test to check. boost::rational reduces it, so 60/2 is stored as
    // 30/1, and it throws on a zero denominator.
    void SetFrameRate(long long numerator, long long denominator) override { chosen = FrameRate(numerator, denominator); }
    FrameRate GetFrameRate() const override { return chosen.value_or(FrameRate(0)); }

    // Empty until SetFrameRate is called, which tells "never chosen" from a rate; GetFrameRate
    // reports 0 in that case.
    std::optional<FrameRate> chosen;

private:
    std::string m_description;
    Rates m_rates;
};

class Device : public Korvel::RefCounted<Korvel::CaptuRE::ICaptureDevice>
{
public:
    Device(std::string id, std::vector<boost::intrusive_ptr<Mode>> modes) : modes(std::move(modes)), m_id(std::move(id)) {}
    int GetKind() const override { return Korvel::CaptuRE::kDeviceKindVideo; }
    std::string GetId() const override { return m_id; }
    std::string GetName() const override { return "Camera " + m_id; }
    // Returns the modes whatever `kind` is. With `forgetModesAfterFirstCall` set, the first call
    // gives the list and each later one an empty list, like a device that stops answering.
    std::vector<boost::intrusive_ptr<Korvel::CaptuRE::ICaptureSettings>> GetCaptureSettings(int kind) const override
    {
        ++asked;
        if (forgetModesAfterFirstCall && asked > 1)
            return {};
        return {modes.begin(), modes.end()};
    }

    std::vector<boost::intrusive_ptr<Mode>> modes;
    bool forgetModesAfterFirstCall = false;
    // Mutable because the const GetCaptureSettings counts its calls. It is a plain int, so calls
    // must not overlap.
    mutable int asked = 0;

private:
    std::string m_id;
};

// Frames the test pushes; Read blocks until one comes, the end or Terminate.
class Stream : public Korvel::RefCounted<Korvel::CaptuRE::IVideoStream>
{
public:
    // Queues a 4x4 BGRA frame of 33333 us, about one frame at 30 fps. Time stamps are taken as
    // given, so their order is up to the test.
    void Push(std::int64_t timeStamp)
    {
        auto frame = Korvel::Proc::DataVideoFF::Create(Korvel::PIX_FMT_BGRA, Korvel::Conf::FrameInfo{4, 4, 1, 1});
        frame->SetTimeStamp(timeStamp);
        frame->SetDuration(33333);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames.push_back(frame);
        m_changed.notify_all();
    }
    // Frames already queued are still delivered: after two pushes and End, Read gives two frames
    // and then null. Terminate instead makes the next Read return null even with frames waiting.
    void End()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ended = true;
        m_changed.notify_all();
    }
    // How many frames the reader has taken.
    int Taken() const { return m_taken; }

    // Only keeps the shift for the test to look at; it is not applied to the frames.
    void SetTimeShift(boost::intrusive_ptr<Korvel::CaptuRE::TimeShift> shift) override { this->shift = std::move(shift); }
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The condition is checked before sleeping and after each wake-up, so a frame pushed
        // before Read is not missed and a spurious wake-up does no harm.
        m_changed.wait(lock, [this] { return m_terminated || m_ended || !m_frames.empty(); });
        // If the queue is empty here, the wait can only have ended through End or Terminate, so
        // null means the end of the stream.
        if (m_terminated || m_frames.empty())
            return nullptr;
        auto frame = m_frames.front();
        m_frames.pop_front();
        ++m_taken;
        return frame;
    }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> GetFormatCodec() const override { return nullptr; }
    void Initialize(const Korvel::Core::Property&) override {}
    Korvel::Core::Property GetSettings() const override { return {}; }
    std::int64_t GetDuration() const override { return 0; }
    std::int64_t GetPosition() override { return 0; }
    boost::intrusive_ptr<Korvel::Proc::IData> ReadStream() override { return Read(); }
    bool RequestSeek(std::int64_t, boost::intrusive_ptr<Korvel::Proc::IStream>) override { return false; }
    void DoSeek() override {}
    bool GetSeekResult() override { return false; }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> GetFormatCodecBase() const override { return nullptr; }
    Korvel::Core::Property GetStatistic() const override { return {}; }
    void Terminate() override
    {
        // Setting the flag under the lock keeps it from slipping in between a reader's check and
        // its sleep, which would leave that reader waiting.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_terminated = true;
        m_changed.notify_all();
    }
    bool IsTerminated() const override { return m_terminated; }
    void ReleaseInternalData() override {}

    boost::intrusive_ptr<Korvel::CaptuRE::TimeShift> shift;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<boost::intrusive_ptr<Korvel::Proc::IDataVideo>> m_frames;
    std::atomic<int> m_taken{0};
    std::atomic<bool> m_terminated{false};
    bool m_ended = false;
};

class Provider : public Korvel::RefCounted<Korvel::CaptuRE::IVideoStreamProvider>
{
public:
    boost::intrusive_ptr<Korvel::CaptuRE::IVideoStream> GetStream(const std::string& client, int index) override
    {
        // Logs each request as client name and index, for example "preview 0" for client "preview"
        // and index 0.
        clients.push_back(client + " " + std::to_string(index));
        return stream;
    }
    boost::intrusive_ptr<Stream> stream = new Stream;
    std::vector<std::string> clients;
};

// What a session does once an observer registers.
enum class Start
{
    AtOnce,          // captureStarted inside RegisterObserver
    ByQtEvent,       // captureStarted from a Qt event of the registering thread
    FromThread,      // captureStarted from another thread, a little later
    Fails,           // handleError(0)
    MinorErrorFirst, // handleError(1), then captureStarted from another thread
    // The observer is registered but hears nothing unless the test calls Started itself.
    Never,
};

class Session : public Korvel::RefCounted<Korvel::CaptuRE::ICaptureSession>
{
public:
    explicit Session(Start start) : m_start(start) {}
    // The thread uses this object, so it has to finish first; destroying a joinable std::thread
    // would also end the program.
    ~Session() override
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    std::string GetName() const override { return "Fake session"; }
    void RegisterObserver(Korvel::CaptuRE::ICaptureSessionObserver* observer) override
    {
        // Stored before the switch because Started reads it: with AtOnce the report goes out
        // before this method returns.
        this->observer = observer;
        switch (m_start)
        {
        case Start::AtOnce: Started(); break;
        // Needs a running Qt event loop in the registering thread; without one the report never
        // comes.
        case Start::ByQtEvent: QTimer::singleShot(20, [this] { Started(); }); break;
        case Start::FromThread:
            // Register once per session in this mode: assigning over a thread that is still
            // joinable ends the program.
            m_thread = std::thread([this] {
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                Started();
            });
            break;
        case Start::Fails: observer->handleError(*this, Korvel::CaptuRE::kCaptureErrorFatal); break;
        case Start::MinorErrorFirst:
            // The error is delivered inside this call, before the thread exists, so it always
            // comes ahead of captureStarted.
            observer->handleError(*this, Korvel::CaptuRE::kCaptureErrorFrame);
            m_thread = std::thread([this] {
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                Started();
            });
            break;
        case Start::Never: break;
        }
    }
    // As with the library's sessions, a report under way ends before the observer leaves, and
    // none comes afterwards.
    void UnregisterObserver(Korvel::CaptuRE::ICaptureSessionObserver* observer) override
    {
        // Started holds the same mutex while it reports, so this waits for a report on another
        // thread. The mutex is recursive so that an observer can unregister from inside
        // captureStarted without blocking itself.
        std::lock_guard<std::recursive_mutex> lock(m_reporting);
        if (this->observer == observer)
            this->observer = nullptr;
        // Counts every call, also one for an observer that is not the registered one.
        ++unregistered;
    }
    // Only counts; the stream goes on until the test or the code under test ends it.
    void Stop() override { ++stops; }

    void Started()
    {
        std::lock_guard<std::recursive_mutex> lock(m_reporting);
        if (auto* current = observer.load())
            current->captureStarted(*this, nullptr, provider);
    }

    boost::intrusive_ptr<Provider> provider = new Provider;
    // Atomic because RegisterObserver writes it without taking the mutex.
    std::atomic<Korvel::CaptuRE::ICaptureSessionObserver*> observer{nullptr};
    std::atomic<int> stops{0};
    std::atomic<int> unregistered{0};

private:
    Start m_start;
    std::thread m_thread;
    std::recursive_mutex m_reporting;
};

class Monitor : public Korvel::RefCounted<Korvel::CaptuRE::IDeviceMonitor>
{
public:
    // Ignores `kind` and returns whatever the test has put into `devices`. Since observers are not
    // kept, a change to the list is not announced.
    std::vector<boost::intrusive_ptr<Korvel::CaptuRE::ICaptureDevice>> GetDevices(int kind) const override
    {
        return devices;
    }
    void RegisterEventHandler(Korvel::CaptuRE::IDeviceMonitorObserver*) override {}
    void UnregisterEventHandler(Korvel::CaptuRE::IDeviceMonitorObserver*) override {}
    std::vector<boost::intrusive_ptr<Korvel::CaptuRE::ICaptureDevice>> devices;
};

class Factory : public Korvel::RefCounted<Korvel::CaptuRE::ICaptureFactory>
{
public:
    explicit Factory(Start start = Start::AtOnce) : session(new Session(start)) {}
    boost::intrusive_ptr<Korvel::CaptuRE::IDeviceMonitor> GetDeviceMonitor() override { return monitor; }
    boost::intrusive_ptr<Korvel::CaptuRE::ICaptureSession> CreateCaptureSession(
        const Korvel::CaptuRE::CaptureSessionInitializer& initializer, const std::string& implName) override
    {
        // Keeps the arguments of the latest call only. An empty `initializer` means that no
        // session was asked for.
        this->initializer.emplace(initializer);
        this->implName = implName;
        return session;
    }

    boost::intrusive_ptr<Monitor> monitor = new Monitor;
    boost::intrusive_ptr<Session> session;
    std::optional<Korvel::CaptuRE::CaptureSessionInitializer> initializer;
    std::string implName;
};
}
