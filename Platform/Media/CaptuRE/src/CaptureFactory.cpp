/*
 * Creates factories that list cameras and turn a chosen unit into a running session. Create gives
 * each factory a device source, either a view of the shared test source or a new V4L2 source,
 * which goes to its device monitor. CreateCaptureSession checks the initializer, builds a grabber
 * and a description of the output, and hands both to a session. The test source and its hub are
 * process-wide and replaced together under g_sourceMutex, so a test must set its source before it
 * calls Create.
 */
#include "Korvel/CaptuRE/CaptureFactory.h"

#include "CaptureDevice.h"
#include "CaptureSession.h"
#include "DeviceMonitor.h"
#include "FrameConverter.h"
#include "V4l2DeviceSource.h"
#include "VideoCaptureSettings.h"

#include <glog/logging.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace Korvel::CaptuRE
{
namespace
{
// A device source takes one watcher, and every factory's device monitor watches its own source.
// The test source is shared by every factory made while it is set, so each factory sees it
// through a view of its own, and the hub tells every view's watcher of a change.
class SourceHub
{
public:
    // The view's address is the key, so a second Watch from the same view replaces its first
    // function.
    void Set(const void* view, std::function<void()> changed)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (changed)
            m_watchers[view] = std::move(changed);
        else
            m_watchers.erase(view);
    }

    void Notify()
    {
        // The functions are copied and then called without the lock, so a watcher can call Set
        // from its callback without deadlocking on m_mutex.
        std::vector<std::function<void()>> calls;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const auto& watcher : m_watchers)
                calls.push_back(watcher.second);
        }
        for (const auto& call : calls)
            call();
    }

private:
    std::mutex m_mutex;
    std::map<const void*, std::function<void()>> m_watchers;
};

class SharedSourceView final : public IDeviceSource
{
public:
    SharedSourceView(std::shared_ptr<IDeviceSource> source, std::shared_ptr<SourceHub> hub)
        : m_source(std::move(source)), m_hub(std::move(hub))
    {
    }
    // The hub can outlive this view, so the entry under its address has to be removed.
    ~SharedSourceView() override { m_hub->Set(this, nullptr); }

    std::vector<DeviceDescription> Scan() override { return m_source->Scan(); }
    void Watch(std::function<void()> changed) override { m_hub->Set(this, std::move(changed)); }

private:
    std::shared_ptr<IDeviceSource> m_source;
    std::shared_ptr<SourceHub> m_hub;
};

std::mutex g_sourceMutex;
std::shared_ptr<IDeviceSource> g_testSource;
std::shared_ptr<SourceHub> g_testSourceHub;

IFrameGrabber::Stamp MakeStamp(std::shared_ptr<const Korvel::Time::IChronometer> chronometer)
{
    if (chronometer)
        return [chronometer] { return static_cast<std::int64_t>(chronometer->GetCurrentTimeStamp().count()); };
    // The clock starts while the session is being created, not at the first frame, so the stamps
    // include the time the camera takes to start. A stamp taken 1.5 s from here is 1500000.
    const auto start = std::chrono::steady_clock::now();
    return [start] {
        return static_cast<std::int64_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
    };
}

boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> DescribeOutput(const VideoMode& mode, FrameRate rate,
                                                                          Korvel::PixFmt format)
{
    boost::intrusive_ptr<Korvel::Conf::IFormatCodecVideo> description = Korvel::Conf::IFormatCodecVideo::Create();
    description->InitByPixelAspect(mode.width, mode.height, 1, 1);
    // The rate is 0/1 when the camera tells none; it is then not set in the description.
    if (rate > 0)
        description->SetFrameRate(rate.numerator(), rate.denominator());
    description->SetPixelFormat(format);
    return description;
}

class Factory final : public Korvel::RefCounted<ICaptureFactory>
{
public:
    explicit Factory(std::shared_ptr<IDeviceSource> source) : m_monitor(new DeviceMonitor(std::move(source))) {}

    boost::intrusive_ptr<IDeviceMonitor> GetDeviceMonitor() override { return m_monitor; }

    boost::intrusive_ptr<ICaptureSession> CreateCaptureSession(const CaptureSessionInitializer& initializer,
                                                              const std::string& implName) override
    {
        if (initializer.GetUnits().empty())
            throw std::invalid_argument("A capture session needs a capture unit");
        const CaptureUnit& unit = initializer.GetUnits().front();
        // A dynamic_cast of null gives null, so a missing device or mode ends in the same
        // exception as one of a foreign class.
        const auto* device = dynamic_cast<const CaptureDevice*>(unit.GetDevice().get());
        const auto* settings = dynamic_cast<const VideoCaptureSettings*>(unit.GetSettings().get());
        if (!device || !settings)
            throw std::invalid_argument("The capture unit was not made of this library's device and mode");
        const Korvel::PixFmt format = initializer.GetPixelFormat();
        // A throwaway converter tries the format out, so that a bad one reaches the caller before
        // a grabber or capture thread exists.
        FrameConverter(0, 2, 2, 2, 2, format); // throws std::invalid_argument for formats it cannot produce

        const VideoMode& mode = settings->GetMode();
        const FrameRate rate = settings->GetFrameRate();
        IFrameGrabber::Stamp stamp = MakeStamp(initializer.GetChronometer());
        std::unique_ptr<IFrameGrabber> grabber
            = device->IsTestCamera() ? CreateTestPatternGrabber(mode, rate, format, std::move(stamp))
                                     : CreateV4l2Grabber(device->GetNode(), mode, rate, format, std::move(stamp));
        LOG(INFO) << __PRETTY_FUNCTION__ << ": " << device->GetName() << " " << settings->GetDescription() << " at "
                  << rate.numerator() << "/" << rate.denominator() << " (" << implName << ")";
        // The constructor starts the capture thread, so the camera may be running before the
        // caller can register an observer; RegisterObserver then replays the state.
        return new CaptureSession(device->GetName(), std::move(grabber), DescribeOutput(mode, rate, format));
    }

private:
    boost::intrusive_ptr<IDeviceMonitor> m_monitor;
};
}

boost::intrusive_ptr<ICaptureFactory> CaptureFactory::Create()
{
    std::shared_ptr<IDeviceSource> source;
    {
        std::lock_guard<std::mutex> lock(g_sourceMutex);
        if (g_testSource)
            source = std::make_shared<SharedSourceView>(g_testSource, g_testSourceHub);
    }
    if (!source)
        source = std::make_shared<V4l2DeviceSource>();
    return new Factory(std::move(source));
}

void CaptureFactory::SetDeviceSourceForTests(std::shared_ptr<IDeviceSource> source)
{
    std::lock_guard<std::mutex> lock(g_sourceMutex);
    // The old source is unhooked first: if the same object is set again, the opposite order would
    // remove the new watch.
    if (g_testSource)
        g_testSource->Watch(nullptr);
    g_testSource = std::move(source);
    // Factories made earlier keep their old source and hub through their views; a new hub keeps
    // the two groups apart.
    g_testSourceHub = std::make_shared<SourceHub>();
    if (g_testSource)
        g_testSource->Watch([hub = g_testSourceHub] { hub->Notify(); });
}
}
