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
        const std::int64_t stamp = m_stamp();
        // Read after the stamp, so that the frame's time ends no later than the next one's stamp.
        const auto handedOver = std::chrono::steady_clock::now();
        m_next += m_period;
        if (m_next - handedOver < std::chrono::microseconds(1))
            m_next = handedOver + m_period; // fell behind: no burst of late frames
        boost::intrusive_ptr<Korvel::Proc::DataVideoFF> frame = Draw();
        frame->SetTimeStamp(stamp);
        // The picture stands until the next one is due: a late one for less than a period. Were
        // it given the whole period, it would overlap the next picture, and the cut at a
        // recording's start or at the end of a pause would give both the same time stamp.
        frame->SetDuration(std::chrono::duration_cast<std::chrono::microseconds>(m_next - handedOver).count());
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
