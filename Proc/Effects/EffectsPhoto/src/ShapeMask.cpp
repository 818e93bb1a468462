/*
 * Draws the mask by computing a byte for each pixel: the normaliser maps the pixel to shape
 * coordinates, where the edge lies at distance 1, and an Impl chosen by shape turns that point
 * into a value. SetSettings picks the Impl, decides whether the mask is one constant value and
 * drops the cached frame info, so that the next frame builds a new normaliser. ProcessInternalImpl
 * tries the constant case first, then draws, at reduced size for large frames, and lets the
 * resizer enlarge the result.
 */
#include "ShapeMask.h"

#include <Korvel/PixFmt.h>
#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Korvel::Proc
{
// The mask value at a normalised point (u, v); the shape's edge lies at distance 1.
class ShapeMask::Impl
{
public:
    // Keeps a pointer to the settings, not a copy, so they must outlive this object; ShapeMask
    // passes its own member. The slopes are multiplied by the ramp's length because the curve runs
    // over s = 0..1 while the tilts refer to t. m_limit must stay declared before m_rangeEnd,
    // which is computed from it.
    explicit Impl(SettingsEffectShapeMask const& settings)
        : m_settings(&settings), m_limit(Limit(settings)), m_rangeEnd(m_limit - 1.0),
          m_foreground(settings.GetForeground()), m_background(settings.GetBackground()),
          m_slopeStart(settings.GetForegroundTilt() * (m_limit - 1.0)),
          m_slopeEnd(settings.GetBackgroundTilt() * (m_limit - 1.0))
    {
    }
    virtual ~Impl() = default;

    virtual std::uint8_t Process(std::pair<double, double> const& point) const = 0;

protected:
    std::uint8_t Foreground() const { return m_settings->GetForeground(); }
    std::uint8_t Background() const { return m_settings->GetBackground(); }

    // Cubic Hermite ramp from the foreground value at t = 0 to the background value at L - 1.
    std::uint8_t Transition(double t) const
    {
        // Outside the ramp the end values apply. With a limit below 1 the range end is negative,
        // so any t from 0 up yields the background.
        if (t < 0.0)
            return Foreground();
        if (t > m_rangeEnd)
            return Background();
        // With foreground 255, background 0 and no tilts, the middle of the ramp (s = 0.5) gives
        // 0.5 * 255 = 127.5, rounded to 128.
        const double s = t / m_rangeEnd;
        const double s2 = s * s, s3 = s2 * s;
        const double value = (2 * s3 - 3 * s2 + 1) * m_foreground + (s3 - 2 * s2 + s) * m_slopeStart +
                             (-2 * s3 + 3 * s2) * m_background + (s3 - s2) * m_slopeEnd;
        // A ramp of length zero gives 0 / 0 at t = 0, and extreme tilts give huge values. Both end
        // here, before the cast to an integer, which is undefined for values it cannot hold.
        if (!std::isfinite(value) || std::fabs(value) > 1e9)
            return Background();
        const auto rounded = static_cast<std::int64_t>(value >= 0 ? value + 0.5 : value - 0.5);
        return static_cast<std::uint8_t>(rounded & 0xFF);
    }

    SettingsEffectShapeMask const* m_settings;
    const double m_limit;

private:
    // Returns the distance at which the background begins, in units where the edge is 1. Mode 0
    // takes the threshold as it is; mode 1 divides it by the shape's shorter side, so 30 on a 20 x
    // 60 shape gives 1.5.
    static double Limit(SettingsEffectShapeMask const& settings)
    {
        switch (settings.GetThresholdMode())
        {
        case 0:
            return settings.GetThreshold();
        case 1:
            return settings.GetThreshold() / std::min(settings.GetWidth(), settings.GetHeight());
        default:
            return 3.0;
        }
    }

    const double m_rangeEnd;
    const double m_foreground;
    const double m_background;
    const double m_slopeStart;
    const double m_slopeEnd;
};

namespace
{
class ImplEllipse final : public ShapeMask::Impl
{
public:
    // The squared limit lets Process compare squared distances, so the square root is needed just
    // for pixels on the ramp.
    explicit ImplEllipse(SettingsEffectShapeMask const& settings) : Impl(settings), m_limitSquared(m_limit * m_limit) {}

    std::uint8_t Process(std::pair<double, double> const& point) const override
    {
        const double r2 = point.first * point.first + point.second * point.second;
        if (r2 <= 1.0)
            return Foreground();
        if (r2 >= m_limitSquared)
            return Background();
        return Transition(std::sqrt(r2) - 1.0);
    }

private:
    const double m_limitSquared;
};

class ImplRectangle final : public ShapeMask::Impl
{
public:
    using Impl::Impl;

    std::uint8_t Process(std::pair<double, double> const& point) const override
    {
        // The shape is symmetric about both axes, so one quadrant is enough.
        const double a = std::fabs(point.first), b = std::fabs(point.second);
        if (a <= 1.0 && b <= 1.0)
            return Foreground();
        if (a >= m_limit || b >= m_limit)
            return Background();
        // Beside an edge, t is the distance to that edge. Beyond a corner it is the distance to
        // the corner point, which rounds the contours there: (1.3, 1.4) gives hypot(0.3, 0.4) =
        // 0.5.
        double t;
        if (a >= 1.0 && b <= 1.0)
            t = a - 1.0;
        else if (a <= 1.0 && b >= 1.0)
            t = b - 1.0;
        else
        {
            t = std::hypot(a - 1.0, b - 1.0);
            // Needed although both coordinates are below the limit: with limit 1.45, the point
            // (1.4, 1.4) is about 0.57 from the corner, past the ramp's length of 0.45.
            if (t >= m_limit - 1.0)
                return Background();
        }
        return Transition(t);
    }
};

bool AllFinite(SettingsEffectShapeMask const& s)
{
    for (double value : {s.GetX(), s.GetY(), s.GetWidth(), s.GetHeight(), s.GetThreshold(), s.GetRotationAngle(),
                         s.GetForegroundTilt(), s.GetBackgroundTilt()})
        if (!std::isfinite(value))
            return false;
    return true;
}

// The aspect counts as well as the size, because the remembered frame info also feeds SetResizer.
bool SameFrameInfo(Conf::FrameInfo const& a, Conf::FrameInfo const& b)
{
    return a.width == b.width && a.height == b.height && a.aspectX == b.aspectX && a.aspectY == b.aspectY;
}
}

ShapeMask::ShapeMask(boost::intrusive_ptr<IEffectFactory const> const& factory,
                     boost::intrusive_ptr<IFactoryDataVideo const> const& data)
    : EffectBaseOneInput(factory, data),
      m_resizer(factory->CreateOneInputEffectVideo(SettingsResizer::CLASS_ID, ImplNames::DEFAULT, nullptr))
{
}

ShapeMask::~ShapeMask() = default;

boost::intrusive_ptr<IOneInputEffectVideo> ShapeMask::Create(boost::intrusive_ptr<IEffectFactory const> const& factory,
                                                             boost::intrusive_ptr<IFactoryDataVideo const> const& data)
{
    return boost::intrusive_ptr<IOneInputEffectVideo>(new ShapeMask(factory, data));
}

void ShapeMask::SetSettings(SettingsEffectShapeMask const& settings)
{
    if (!(m_settings == settings))
    {
        Reset();
        m_settings = settings;
    }
    // Clearing the remembered frame info makes the next frame build its normaliser from the
    // current settings, even if its size has not changed.
    m_frameInfo = Conf::FrameInfo();
    // Settings that are not finite numbers draw no shape: the mask is the background value.
    const bool finite = AllFinite(m_settings);
    m_foregroundOnly = finite && m_settings.IsForegroundOnly();
    m_backgroundOnly = !finite || m_settings.IsBackgroundOnly();
    // The Impl is built from the member and not from the parameter, as it keeps a pointer to what
    // it is given.
    switch (m_settings.GetShape())
    {
    case 0:
    case 1:
        m_impl = std::make_unique<ImplEllipse>(m_settings);
        break;
    case 2:
    case 3:
        m_impl = std::make_unique<ImplRectangle>(m_settings);
        break;
    default:
        break;
    }
}

// Handles masks of one value without computing pixels. Returns true when it has replaced the
// frame, and false when the shape must be drawn. If both flags are set, the foreground wins.
bool ShapeMask::Check(boost::intrusive_ptr<IDataVideo>& frame) const
{
    if (!m_foregroundOnly && !m_backgroundOnly)
        return false;
    const std::uint8_t value = m_foregroundOnly ? m_settings.GetForeground() : m_settings.GetBackground();
    boost::intrusive_ptr<IDataVideo> filled = m_factoryData->CreateDataVideo(PixFmt(8), frame->GetFrameInfo());
    filled->Fill(Color(value, value, value, 255));
    frame = filled;
    return true;
}

// Rounds odd sizes up to even ones, so 1001 becomes 1002; the crop after resizing removes the
// extra column or row. Reads m_frameInfo, so it must run after that has been updated.
void ShapeMask::SetResizer()
{
    SettingsResizer settings(SettingsResizer::FRAME_SIZE_CUSTOM, SettingsResizer::MODE_STRETCH,
                             m_frameInfo.width + (m_frameInfo.width % 2), m_frameInfo.height + (m_frameInfo.height % 2),
                             m_frameInfo.aspectX, m_frameInfo.aspectY);
    settings.SetResizeMethod(SettingsResizer::METHOD_BILINEAR);
    m_resizer->SetSettings(static_cast<Settings const&>(settings));
}

void ShapeMask::ProcessInternalImpl(boost::intrusive_ptr<IDataVideo>& frame)
{
    if (Check(frame))
        return;
    // Null until SetSettings has received one of the shapes 0 to 3.
    if (!m_impl)
        boost::throw_exception(Korvel::AddStack(EffectException("Shape mask is not configured")),
                               BOOST_CURRENT_LOCATION);
    const Conf::FrameInfo info = frame->GetFrameInfo();
    // Integer division: 1920 x 1080 gives 1080 / 256 = 4 and a drawing size of 480 x 270. A
    // shorter side below 512 yields 1, so the mask is drawn at full size.
    std::uint32_t divisor = std::min(info.width, info.height) / 256;
    if (divisor == 0)
        divisor = 1;
    const std::uint32_t w = info.width / divisor, h = info.height / divisor;
    const bool reduced = w != info.width || h != info.height;
    // The drawing size follows from the frame info alone, so the normaliser can be reused while
    // that stays equal. It is built for the reduced size, since it receives pixel positions of the
    // reduced mask.
    if (!SameFrameInfo(info, m_frameInfo))
    {
        m_frameInfo = info;
        m_normalizer = m_settings.GetNormalizer({static_cast<double>(w), static_cast<double>(h)});
    }
    Conf::FrameInfo maskInfo = info;
    maskInfo.width = w;
    maskInfo.height = h;
    boost::intrusive_ptr<IDataVideo> mask = m_factoryData->CreateDataVideo(PixFmt(8), maskInfo);
    const Details::PlaneTemplate<false> plane = mask->GetPlane(0);
    for (std::uint32_t y = 0; y < h; ++y)
    {
        std::uint8_t* row = plane.GetRow(y);
        for (std::uint32_t x = 0; x < w; ++x)
            row[x] = m_impl->Process(m_normalizer({static_cast<double>(x), static_cast<double>(y)}));
    }
    SetResizer();
    if (reduced)
    {
        m_resizer->Process(mask);
        mask->Crop(0, 0, info.width, info.height);
    }
    // The incoming frame supplied just its dimensions; its pixels are neither read nor written
    // here.
    frame = mask;
}
}
