#pragma once

// Stand-ins shared by the screen chain's tests: a clock the test sets, an inner video source
// with frames the test chooses, and small frame helpers.

#include "Capture/CaptureSourceBase.h"
#include "Capture/ICaptureClock.h"

#include "Korvel/Conf/IFormatCodecVideo.h"
#include "Korvel/Proc/DataVideoFF.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <atomic>
#include <cstdint>
#include <deque>

namespace ScreenFakes
{
// Time in microseconds that only the test moves; Now() = the time stamp on a fixed origin.
class ManualClock : public Korvel::Rv::ICaptureClock
{
public:
    static constexpr std::int64_t kOrigin = 50000000;

    time_point Now() const override { return time_point(duration(kOrigin + m_stamp.load())); }
    std::chrono::microseconds GetCurrentTimeStamp() const override { return std::chrono::microseconds(m_stamp.load()); }
    time_point GetStartTime() const override { return time_point(duration(kOrigin + m_start.load())); }
    std::chrono::microseconds GetDuration() const override { return std::chrono::microseconds(m_stamp - m_start); }
    Pauses GetAllPauses() const override { return {}; }
    Pauses GetIntersectionPauses(std::chrono::microseconds, std::chrono::microseconds) const override { return {}; }

    void SetStamp(std::int64_t stamp) { m_stamp = stamp; }
    void Advance(std::int64_t by) { m_stamp += by; }
    std::int64_t Stamp() const { return m_stamp; }
    void SetStart(std::int64_t start) { m_start = start; }

private:
    std::atomic<std::int64_t> m_stamp{0};
    std::atomic<std::int64_t> m_start{0};
};

// A B, G, R, X frame filled with one colour (fourth byte 0).
inline boost::intrusive_ptr<Korvel::Proc::DataVideoFF> MakeFrame(int width, int height, QRgb colour = 0)
{
    auto frame = Korvel::Proc::DataVideoFF::Create(
        Korvel::PIX_FMT_BGR0, Korvel::Conf::FrameInfo{std::uint32_t(width), std::uint32_t(height), 1, 1});
    const auto plane = frame->GetPlane(0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            std::uint8_t* p = plane.GetOffsetPtr(std::uint32_t(x), std::uint32_t(y));
            p[0] = std::uint8_t(qBlue(colour));
            p[1] = std::uint8_t(qGreen(colour));
            p[2] = std::uint8_t(qRed(colour));
            p[3] = 0;
        }
    return frame;
}

// Red, green, blue of pixel (x, y) of plane 0.
inline QRgb PixelAt(const Korvel::Proc::IDataVideo& frame, int x, int y)
{
    const std::uint8_t* p = frame.GetPlane(0).GetOffsetPtr(std::uint32_t(x), std::uint32_t(y));
    return qRgb(p[2], p[1], p[0]);
}

// The rectangle of pixels that differ from `background`; null when none.
inline QRect ChangedArea(const Korvel::Proc::IDataVideo& frame, QRgb background)
{
    const auto info = frame.GetFrameInfo();
    QRect changed;
    for (int y = 0; y < int(info.height); ++y)
        for (int x = 0; x < int(info.width); ++x)
            if (PixelAt(frame, x, y) != background)
                changed |= QRect(x, y, 1, 1);
    return changed;
}

// An inner video source that hands out the frames the test queues (a plain frame of its area
// times the scale when the queue is empty), and records what was asked of it.
class FakeVideoSource : public Korvel::Rv::CaptureSourceBase<Korvel::Rv::IVideoCaptureSource>
{
public:
    FakeVideoSource(const QRect& area, double scale = 1.0, QRgb colour = 0) : m_area(area), m_scale(scale), m_colour(colour)
    {
        m_provider.captureArea = area;
    }

    void StartCapture() override { m_capturing = true; ++starts; }
    void StopCapture() override { m_capturing = false; ++stops; }
    bool IsCapturing() const override { return m_capturing; }
    void SetSettings(const Korvel::Rv::CaptureSettings& s, const Korvel::Rv::Provider& provider) override
    {
        settings = s;
        m_provider = provider;
        ++settingsCalls;
    }
    Korvel::Rv::Provider GetProvider() const override { return m_provider; }
    QRect GetCapturingRect() const override { return m_area; }
    double GetScaleFactor() const override { return m_scale; }
    std::int64_t GetDuration() const override { return 0; }

    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override
    {
        ++reads;
        if (!m_capturing)
            return nullptr;
        if (!queued.empty())
        {
            auto frame = queued.front();
            queued.pop_front();
            return frame;
        }
        if (endOfStream)
            return nullptr;
        return MakeFrame(int(m_area.width() * m_scale), int(m_area.height() * m_scale), m_colour);
    }

    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> GetFormatCodec() const override
    {
        auto format = Korvel::Conf::IFormatCodecVideo::Create();
        format->InitByPixelAspect(std::uint32_t(m_area.width() * m_scale), std::uint32_t(m_area.height() * m_scale), 1, 1);
        return format;
    }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> GetFormatCodecBase() const override { return GetFormatCodec(); }

    std::deque<boost::intrusive_ptr<Korvel::Proc::IDataVideo>> queued;
    bool endOfStream = false;
    Korvel::Rv::CaptureSettings settings;
    int starts = 0;
    int stops = 0;
    int reads = 0;
    int settingsCalls = 0;

private:
    QRect m_area;
    double m_scale;
    QRgb m_colour;
    Korvel::Rv::Provider m_provider;
    bool m_capturing = false;
};
}
