/*
 * Draws a palettized overlay into the frame's own pixels. Settings only store the palette, opacity
 * and offset; the lookup tables are built when a frame of a matching byte order first needs them,
 * and an empty table means "not built yet". Processing clips the overlay to the frame, picks the
 * table by pixel format, and blends row by row through scratch rows kept in the object. Because
 * tables and scratch rows are shared members, one instance must not process two frames at the same
 * time.
 */
#include "BlendPalette.h"
#include "PaletteRows.h"

#include <Blend/Blend.h>
#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/EffectException.h>

#include <algorithm>
#include <cstring>

namespace Korvel::Proc
{
boost::intrusive_ptr<ITwoInputEffectVideo> BlendPalette::Create(boost::intrusive_ptr<IEffectFactory const> const& factory,
                                                                boost::intrusive_ptr<IFactoryDataVideo const> const& data)
{
    return boost::intrusive_ptr<ITwoInputEffectVideo>(new BlendPalette(factory, data));
}

// Unlike the base version this leaves m_settings alone, so the tables can be rebuilt from the same
// palette. The scratch rows stay too, as they hold nothing that depends on the palette.
void BlendPalette::Reset()
{
    m_rgba.clear();
    m_bgra.clear();
    m_alpha.clear();
}

void BlendPalette::SetSettings(SettingsEffectBlendPalette const& settings)
{
    if (m_settings == settings)
        return;
    if (!settings.palette.empty())
    {
        // The tables hold the old palette's colours, and the Setup methods run only on empty
        // tables, so without this call the old colours would go on being drawn.
        Reset();
        m_settings.palette = settings.palette;
        m_settings.opacity = settings.opacity;
    }
    m_settings.offsetX = settings.offsetX;
    m_settings.offsetY = settings.offsetY;
}

void BlendPalette::ProcessInternalImpl(boost::intrusive_ptr<IDataVideo>& frame,
                                       boost::intrusive_ptr<IDataVideo const> const& indices)
{
    if (m_settings.opacity == 0)
        return;
    const std::int64_t x = m_settings.offsetX;
    const std::int64_t y = m_settings.offsetY;
    // A positive offset skips pixels of the frame, a negative one skips pixels of the index image:
    // x = 30 gives dx = 30 and sx = 0, x = -10 gives dx = 0 and sx = 10. The 64-bit type lets the
    // negation and the subtractions below go negative without wrapping.
    const std::int64_t dx = std::max<std::int64_t>(x, 0), dy = std::max<std::int64_t>(y, 0);
    const std::int64_t sx = std::max<std::int64_t>(-x, 0), sy = std::max<std::int64_t>(-y, 0);
    const Conf::FrameInfo frameInfo = frame->GetFrameInfo();
    const Conf::FrameInfo indexInfo = indices->GetFrameInfo();
    // The overlap is the smaller of what remains on either side, and never below 0. With a frame
    // 100 wide and an index image 40 wide, x = 80 gives min(20, 40) = 20, x = -10 gives min(100,
    // 30) = 30, and x = 120 gives 0.
    const std::int64_t width = std::min(std::max<std::int64_t>(frameInfo.width - dx, 0),
                                        std::max<std::int64_t>(indexInfo.width - sx, 0));
    const std::int64_t height = std::min(std::max<std::int64_t>(frameInfo.height - dy, 0),
                                         std::max<std::int64_t>(indexInfo.height - sy, 0));
    // An index image wholly outside the frame changes nothing, whatever the frame's format.
    if (width == 0 || height == 0)
        return;

    const auto w = static_cast<std::uint32_t>(width), h = static_cast<std::uint32_t>(height);
    const PixFmt format = frame->GetPixelFormat();
    const PixFmtDescription& description = PixFmtDescription::Find(format);
    const auto bytesPerPixel = description.GetPlanWidthSize(1, 0);
    const Details::PlaneTemplate<false> destination = frame->GetPlane(0).MakeSubplane(
        static_cast<std::uint32_t>(dx), static_cast<std::uint32_t>(dy), w, h, bytesPerPixel,
        description.GetLog2ChromaW(), description.GetLog2ChromaH());
    // Index pixels are one byte each without chroma subsampling, hence the fixed 1, 0, 0.
    const Details::PlaneTemplate<true> source = indices->GetPlane(0).MakeSubplane(
        static_cast<std::uint32_t>(sx), static_cast<std::uint32_t>(sy), w, h, 1, 0, 0);

    switch (static_cast<int>(format))
    {
    case 2: // RGB24
    case 3: // BGR24
        // The scratch rows must be large enough before any row is blended, as the blend methods
        // pass on their bare pointers.
        SetupBuffer(static_cast<int>(w), 3);
        if (format == PixFmt(2) ? m_rgba.empty() : m_bgra.empty())
            format == PixFmt(2) ? SetupRGBA() : SetupBGRA();
        // Three-byte pixels take their alpha from a table of its own, which the four-byte formats
        // below do not need.
        if (m_alpha.empty())
            SetupAlpha();
        Blend3(format == PixFmt(2) ? m_rgba : m_bgra, destination, source, w, h);
        break;
    case 26:  // RGBA
    case 121: // RGB0
        SetupBuffer(static_cast<int>(w), 4);
        if (m_rgba.empty())
            SetupRGBA();
        Blend4(m_rgba, destination, source, w, h);
        break;
    case 28:  // BGRA
    case 123: // BGR0
        SetupBuffer(static_cast<int>(w), 4);
        if (m_bgra.empty())
            SetupBGRA();
        Blend4(m_bgra, destination, source, w, h);
        break;
    default:
        // Reached only with a non-zero opacity and a visible overlap, since the early returns
        // above come before the format is looked at.
        boost::throw_exception(Korvel::AddStack(EffectException("Pixel format is not supported!")),
                               BOOST_CURRENT_LOCATION);
    }
}

// Grows both scratch rows to one pixel more than the width and never shrinks them. They are
// resized together, so testing the size of one is enough.
void BlendPalette::SetupBuffer(int width, int bytesPerPixel)
{
    const size_t size = static_cast<size_t>(width + 1) * static_cast<size_t>(bytesPerPixel);
    if (m_colourRow.size() < size)
    {
        m_colourRow.resize(size);
        m_alphaRow.resize(size);
    }
}

// Entries are written byte by byte in memory order, whatever the processor's byte order.
void BlendPalette::FillTable(Table& table, int first, int second, int third)
{
    table.assign(256, 0);
    for (const auto& [index, colour] : m_settings.palette)
    {
        const std::uint8_t channels[4] = {colour.red(), colour.green(), colour.blue(), colour.alpha()};
        const std::uint8_t bytes[4] = {channels[first], channels[second], channels[third], colour.alpha()};
        std::memcpy(&table[index], bytes, 4);
    }
}

void BlendPalette::SetupRGBA()
{
    FillTable(m_rgba, 0, 1, 2);
}

void BlendPalette::SetupBGRA()
{
    FillTable(m_bgra, 2, 1, 0);
}

void BlendPalette::SetupAlpha()
{
    m_alpha.assign(256, 0);
    // 65793 is 0x010101, so the product repeats the alpha in the three low bytes, one for each
    // colour channel: 128 becomes 0x808080.
    for (const auto& [index, colour] : m_settings.palette)
        m_alpha[index] = static_cast<std::uint32_t>(colour.alpha()) * 65793u;
}

// Needs m_alpha and both scratch rows ready, besides the colour table passed in.
void BlendPalette::Blend3(Table const& table, Details::PlaneTemplate<false> const& destination,
                          Details::PlaneTemplate<true> const& indices, std::uint32_t width, std::uint32_t rows)
{
    const auto opacity = static_cast<unsigned int>(m_settings.opacity);
    for (std::uint32_t row = 0; row < rows; ++row)
        Details::BlendTripletRow(destination.GetRow(row), indices.GetRow(row), table.data(), m_alpha.data(), width,
                                 opacity, m_colourRow.data(), m_alphaRow.data());
}

void BlendPalette::Blend4(Table const& table, Details::PlaneTemplate<false> const& destination,
                          Details::PlaneTemplate<true> const& indices, std::uint32_t width, std::uint32_t rows)
{
    const auto opacity = static_cast<unsigned int>(m_settings.opacity);
    for (std::uint32_t row = 0; row < rows; ++row)
    {
        const std::uint8_t* index = indices.GetRow(row);
        Details::BlendPackedRow(destination.GetRow(row), index, table.data(), width, opacity, m_colourRow.data());
    }
}
}
