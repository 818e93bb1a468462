/*
 * Builds a round brush stamp from size, smoothness and index, or wraps a picture given as the
 * stamp. Creation from settings computes a table of weights once; GetBrush multiplies it by the
 * index when the picture is first asked for, and keeps the result until SetIndex brings a
 * different index. GetColor looks the same index up in the palette.
 */
#include <Korvel/PhotoCore/PhotoCoreBrush.h>

#include <Korvel/PhotoCore/EngineTables.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>

#include <Korvel/Proc/DataVideoFF.h>

#include <boost/throw_exception.hpp>

#include <cmath>
#include <string>

namespace Korvel::PhotoCore
{
const std::map<std::uint8_t, Proc::Color>& IPhotoCoreBrush::s_palette = EngineTables::BrushPalette();
}

namespace Korvel::PhotoCore::CoreUtil
{
boost::intrusive_ptr<IPhotoCoreBrush> PhotoCoreBrush::Create(const SettingsBrush& settings)
{
    // Tested before construction, because the constructor allocates size * size weights; MAX_SIZE
    // itself is accepted.
    if (settings.size > MAX_SIZE)
        boost::throw_exception(AddStack(PhotoCoreException("Brush size " + std::to_string(settings.size)
                                                           + " is above " + std::to_string(MAX_SIZE))),
                               BOOST_CURRENT_LOCATION);
    return boost::intrusive_ptr<IPhotoCoreBrush>(new PhotoCoreBrush(settings));
}

boost::intrusive_ptr<IPhotoCoreBrush> PhotoCoreBrush::Create(const FramePtr& frame)
{
    return boost::intrusive_ptr<IPhotoCoreBrush>(new PhotoCoreBrush(frame));
}

PhotoCoreBrush::PhotoCoreBrush(const SettingsBrush& settings)
{
    m_settings.index = settings.index;
    m_settings.size = settings.size;
    m_settings.smooth = settings.smooth;
    CreateCircle();
}

PhotoCoreBrush::PhotoCoreBrush(const FramePtr& frame) : m_brush(frame), m_fromFrame(true) {}

void PhotoCoreBrush::CreateCircle()
{
    const std::uint32_t n = m_settings.size;
    m_weights.assign(std::size_t(n) * n, 0.0f);
    if (n == 0)
        return;
    const double r = n * 0.5;
    const double smooth = static_cast<std::int32_t>(m_settings.smooth);
    const double e = r - smooth * r / 100.0;
    const double r4 = r * r * r * r;
    const double e4 = e * e * e * e;
    // The roots of these bounds are r * r + 0.5 and e * e + 0.5, and the root of l is r times the
    // distance from the centre. For n = 10 and smooth = 50, r is 5, e is 2.5 and the roots are
    // 25.5 and 6.75; the pixel i = 5, j = 8 has l = 312.5 with root 17.68, so its weight is (25.5
    // - 17.68) / 18.75 = 0.417.
    const double outer = std::sqrt(r4) + r4 + 0.25;
    const double inner = std::sqrt(e4) + e4 + 0.25;
    const double sqrtOuter = std::sqrt(outer);
    // Smooth 0 makes both roots equal, but then the first two tests below settle each pixel and
    // the division by their difference is not reached.
    const double sqrtInner = std::sqrt(inner);
    for (std::uint32_t i = 0; i < n; ++i)
    {
        const double dy = i + 0.5 - r;
        for (std::uint32_t j = 0; j < n; ++j)
        {
            const double dx = j + 0.5 - r;
            const double l = r * r * (dx * dx + dy * dy);
            double weight;
            if (l > outer)
                weight = 0.0;
            else if (l <= inner)
                weight = 1.0;
            else
                weight = (sqrtOuter - std::sqrt(l)) / (sqrtOuter - sqrtInner);
            m_weights[std::size_t(i) * n + j] = static_cast<float>(weight);
        }
    }
}

float PhotoCoreBrush::GetWeight(std::uint32_t i, std::uint32_t j) const
{
    const std::uint32_t n = m_settings.size;
    return i < n && j < n ? m_weights[std::size_t(i) * n + j] : 0.0f;
}

const IPhotoCoreBrush::FramePtr& PhotoCoreBrush::GetBrush()
{
    const std::uint32_t n = m_settings.size;
    // Size 0 gives null. The result refers to the member itself, so a later SetIndex can empty it
    // under a caller that kept the reference.
    if (m_brush || m_fromFrame || n == 0)
        return m_brush;
    m_brush = Proc::DataVideoFF::Create(PIX_FMT_GRAY8, Conf::FrameInfo{n, n, 1, 1});
    auto plane = m_brush->GetPlane(0);
    const float index = static_cast<float>(m_settings.index);
    // Bytes are index * weight rounded to the nearest, low eight bits kept: index 200 at weight
    // 0.417 gives 83.
    for (std::uint32_t i = 0; i < n; ++i)
    {
        const float* weights = &m_weights[std::size_t(i) * n];
        std::uint8_t* row = plane.GetRow(i);
        for (std::uint32_t j = 0; j < n; ++j)
            row[j] = static_cast<std::uint8_t>(
                static_cast<std::int64_t>(static_cast<double>(index * weights[j]) + 0.5) & 0xFF);
    }
    return m_brush;
}

void PhotoCoreBrush::SetIndex(int index)
{
    if (index == m_settings.index)
        return;
    m_settings.index = index;
    // A stamp given as a picture has no weights to rebuild it from: it stays.
    if (!m_fromFrame)
        m_brush.reset();
}

Proc::Color PhotoCoreBrush::GetColor() const
{
    const auto& palette = EngineTables::BrushPalette();
    // An index without an entry takes the colour of INDEX_DEFAULT, which the palette must hold, as
    // at() throws otherwise.
    const auto found = palette.find(static_cast<std::uint8_t>(m_settings.index));
    return found != palette.end() ? found->second : palette.at(INDEX_DEFAULT);
}
}
