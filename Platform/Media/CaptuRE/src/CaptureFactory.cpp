#include "Korvel/CaptuRE/CaptureFactory.h"

#include "CaptureDevice.h"
#include "CaptureSession.h"
#include "DeviceMonitor.h"
#include "FrameConverter.h"
#include "V4l2DeviceSource.h"
#include "VideoCaptureSettings.h"

#include <glog/logging.h>

#include <chrono>
#include <mutex>
#include <stdexcept>

namespace Korvel::CaptuRE
{
namespace
{
std::mutex g_sourceMutex;
std::shared_ptr<IDeviceSource> g_testSource;

IFrameGrabber::Stamp MakeStamp(std::shared_ptr<const Korvel::Time::IChronometer> chronometer)
{
    if (chronometer)
        return [chronometer] { return static_cast<std::int64_t>(chronometer->GetCurrentTimeStamp().count()); };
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
        const auto* device = dynamic_cast<const CaptureDevice*>(unit.GetDevice().get());
        const auto* settings = dynamic_cast<const VideoCaptureSettings*>(unit.GetSettings().get());
        if (!device || !settings)
            throw std::invalid_argument("The capture unit was not made of this library's device and mode");
        const Korvel::PixFmt format = initializer.GetPixelFormat();
        FrameConverter(0, 2, 2, 2, 2, format); // throws std::invalid_argument for formats it cannot produce

        const VideoMode& mode = settings->GetMode();
        const FrameRate rate = settings->GetFrameRate();
        IFrameGrabber::Stamp stamp = MakeStamp(initializer.GetChronometer());
        std::unique_ptr<IFrameGrabber> grabber
            = device->IsTestCamera() ? CreateTestPatternGrabber(mode, rate, format, std::move(stamp))
                                     : CreateV4l2Grabber(device->GetNode(), mode, rate, format, std::move(stamp));
        LOG(INFO) << __PRETTY_FUNCTION__ << ": " << device->GetName() << " " << settings->GetDescription() << " at "
                  << rate.numerator() << "/" << rate.denominator() << " (" << implName << ")";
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
        source = g_testSource;
    }
    if (!source)
        source = std::make_shared<V4l2DeviceSource>();
    return new Factory(std::move(source));
}

void CaptureFactory::SetDeviceSourceForTests(std::shared_ptr<IDeviceSource> source)
{
    std::lock_guard<std::mutex> lock(g_sourceMutex);
    g_testSource = std::move(source);
}
}
