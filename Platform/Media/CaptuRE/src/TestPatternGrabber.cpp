#include "FrameConverter.h"
#include "FrameGrabber.h"
#include "TestPattern.h"

#include "Korvel/CaptuRE/TestCamera.h"

#include <thread>
#include <vector>

namespace Korvel::CaptuRE
{
namespace
{
// Draws the test pattern at the chosen rate, paced by the steady clock.
class TestPatternGrabber final : public IFrameGrabber
{
public:
    TestPatternGrabber(const VideoMode& mode, FrameRate rate, Korvel::PixFmt format, Stamp stamp)
        : m_width(static_cast<int>(mode.width))
        , m_height(static_cast<int>(mode.height))
        , m_format(format)
        , m_period(std::chrono::microseconds(rate > 0 ? 1000000LL * rate.denominator() / rate.numerator() : 33333))
        , m_stamp(std::move(stamp))
    {
        if (format != Korvel::PIX_FMT_BGRA)
            m_converter = std::make_unique<FrameConverter>(0, mode.width, mode.height, mode.width, mode.height, format);
    }

    void Start() override
    {
        if (!IsTestCameraPresent())
            throw std::runtime_error("The test camera is not connected");
        m_next = std::chrono::steady_clock::now();
    }

    GrabResult Grab(std::chrono::milliseconds wait) override
    {
        if (!IsTestCameraPresent())
            return {GrabResult::Lost, nullptr};
        const auto now = std::chrono::steady_clock::now();
        if (m_next - now > wait)
        {
            std::this_thread::sleep_for(wait);
            return {};
        }
        std::this_thread::sleep_until(m_next);
        m_next += m_period;
        if (m_next < std::chrono::steady_clock::now())
            m_next = std::chrono::steady_clock::now() + m_period; // fell behind: no burst of late frames
        const std::int64_t stamp = m_stamp();
        boost::intrusive_ptr<Korvel::Proc::DataVideoFF> frame = Draw();
        frame->SetTimeStamp(stamp);
        frame->SetDuration(m_period.count());
        ++m_frameNumber;
        return {GrabResult::Frame, frame};
    }

    void Stop() override {}

private:
    boost::intrusive_ptr<Korvel::Proc::DataVideoFF> Draw()
    {
        if (!m_converter)
        {
            const Korvel::Conf::FrameInfo info{static_cast<std::uint32_t>(m_width),
                                               static_cast<std::uint32_t>(m_height), 1, 1};
            auto frame = Korvel::Proc::DataVideoFF::Create(Korvel::PIX_FMT_BGRA, info);
            const auto plane = frame->GetPlane(0);
            DrawTestPattern(plane.GetData(), plane.GetStride(), m_width, m_height, m_frameNumber);
            return frame;
        }
        m_scratch.resize(static_cast<std::size_t>(m_width) * m_height * 4);
        DrawTestPattern(m_scratch.data(), m_width * 4, m_width, m_height, m_frameNumber);
        return m_converter->Convert(m_scratch.data(), m_scratch.size(), static_cast<std::uint32_t>(m_width * 4));
    }

    const int m_width;
    const int m_height;
    const Korvel::PixFmt m_format;
    const std::chrono::microseconds m_period;
    const Stamp m_stamp;
    std::unique_ptr<FrameConverter> m_converter;
    std::vector<std::uint8_t> m_scratch;
    std::chrono::steady_clock::time_point m_next;
    std::uint32_t m_frameNumber = 0;
};
}

std::unique_ptr<IFrameGrabber> CreateTestPatternGrabber(const VideoMode& mode, FrameRate rate, Korvel::PixFmt format,
                                                        IFrameGrabber::Stamp stamp)
{
    return std::make_unique<TestPatternGrabber>(mode, rate, format, std::move(stamp));
}
}
