/*
 * Colours the masked part of an image through the brush palette and returns the result as a new
 * image. The constructor loads the palette into the effect once; after that BlendAt only moves the
 * overlay before each blend. Plain one-plane pictures are copied and blended band by band, the
 * others copied whole and blended in one go. The position lives in the shared effect, so calls on
 * one object must not overlap.
 */
#include <Korvel/PhotoCore/Blenders.h>
#include <Korvel/PhotoCore/EngineTables.h>

#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsEffectBlendPalette.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Korvel::PhotoCore::Blender
{
namespace
{
// Bytes of the picture copied and blended at a time: a band the processor's cache holds.
constexpr std::uint32_t BAND_BYTES = 256 * 1024;
}

boost::intrusive_ptr<IBlender> BlenderPalette::Create(const EffectFactoryPtr& factory,
                                                      const IBlender::Initializer& initializer)
{
    return new BlenderPalette(factory, initializer);
}

BlenderPalette::BlenderPalette(const EffectFactoryPtr& factory, const IBlender::Initializer& initializer)
    : m_palette(factory->CreateTwoInputEffectVideo(Proc::SettingsEffectBlendPalette::CLASS_ID, Proc::ImplNames::DEFAULT,
                                                   nullptr)),
      m_initializer(initializer)
{
    Proc::SettingsEffectBlendPalette settings;
    settings.palette = EngineTables::BrushPalette();
    settings.opacity = 255;
    m_palette->SetSettings(settings);
}

boost::intrusive_ptr<Proc::IDataVideo> BlenderPalette::Process(
    const boost::intrusive_ptr<Proc::IDataVideo>& frame, const boost::intrusive_ptr<const Proc::IDataVideo>& mask,
    const Proc::CropInfo& rect, const boost::intrusive_ptr<const Proc::IDataVideo>&, int, int)
{
    const boost::intrusive_ptr<Proc::IDataVideo> part = mask->Copy(Proc::IDataVideo::COPY_FOR_READING);
    part->Crop(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    // The band path copies plane 0 and nothing else, so pictures with more planes or with extra
    // planes need the full deep copy.
    if (PixFmtDescription::Find(frame->GetPixelFormat()).GetPlanesCount() != 1 || frame->GetExtraPlanesCount() != 0)
    {
        boost::intrusive_ptr<Proc::IDataVideo> result = frame->Copy(Proc::IDataVideo::COPY_DEEP);
        BlendAt(result, part, static_cast<std::int32_t>(rect.left), static_cast<std::int32_t>(rect.top));
        return result;
    }

    // The copy of a one-plane picture is made a band of rows at a time, and each band is blended
    // while the cache still holds it: the picture is read once and the copy written once.
    const Conf::FrameInfo info = frame->GetFrameInfo();
    boost::intrusive_ptr<Proc::IDataVideo> result = Proc::DataVideoFF::Create(frame->GetPixelFormat(), info);
    // The new picture is built from format and frame info, so the times are carried over by hand.
    result->SetTimeStamp(frame->GetTimeStamp());
    result->SetDuration(frame->GetDuration());
    const auto in = static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0);
    const auto out = result->GetPlane(0);
    const std::uint32_t rowBytes = in.GetRowWidth();
    // A row of 16000 bytes gives 262144 / 16000 = 16 rows per band. The inner max prevents a
    // division by zero; the outer one keeps the step at 1 or more for rows longer than a band, so
    // that the loop ends.
    const std::uint32_t bandRows = std::max<std::uint32_t>(1, BAND_BYTES / std::max<std::uint32_t>(rowBytes, 1));
    for (std::uint32_t top = 0; top < info.height; top += bandRows)
    {
        const std::uint32_t rows = std::min(bandRows, info.height - top);
        for (std::uint32_t row = top; row < top + rows; ++row)
            std::memcpy(out.GetRow(row), in.GetRow(row), rowBytes);
        // Tested only after the copying, since rows outside rect belong in the result too.
        // rect.bottom is exclusive.
        if (rect.top >= top + rows || rect.bottom <= top)
            continue;
        // The band shares the result's pixels, so the blend lands in the result while the crop
        // touches only the band.
        boost::intrusive_ptr<Proc::IDataVideo> band = result->Copy(Proc::IDataVideo::COPY_SHARED);
        band->Crop(0, top, info.width, rows);
        // The row is relative to the band and may be negative: with rect.top = 20, the band
        // starting at row 32 gets -12, which places the mask part's row 12 on the band's first
        // row.
        BlendAt(band, part, static_cast<std::int32_t>(rect.left),
                static_cast<std::int32_t>(rect.top) - static_cast<std::int32_t>(top));
    }
    return result;
}

void BlenderPalette::BlendAt(boost::intrusive_ptr<Proc::IDataVideo>& frame,
                             const boost::intrusive_ptr<const Proc::IDataVideo>& part, std::int32_t x, std::int32_t y)
{
    // An empty palette moves the overlay and keeps the palette.
    Proc::SettingsEffectBlendPalette position;
    position.offsetX = x;
    position.offsetY = y;
    m_palette->SetSettings(position);
    m_palette->Process(frame, part);
}

Core::Property BlenderPalette::GetStatistic() const
{
    return m_palette->GetStatistic();
}
}
