/*
 * Lays a colour or a source picture over an image wherever a mask covers it, giving a new image
 * except when the colour is fully transparent. Process turns a deep copy of the mask into coverage
 * and prepares a layer; packed images without alpha go through BlendOpaque in BGRA, the others are
 * blended in their own format. Both paths end in BlendLayer, which changes the settings of effects
 * the object keeps, so two calls on one object must not overlap.
 */
#include <Korvel/PhotoCore/Blenders.h>

#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/Proc/SettingsEffectAlphaInserter.h>
#include <Korvel/Proc/SettingsEffectExtraAlphaExtractor.h>
#include <Korvel/Proc/SettingsEffectImageBlender.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <typeinfo>

namespace Korvel::PhotoCore::Blender
{
namespace
{
// Maps every byte of the mask's plane 0 into [outMin, outMax], then scales it by alpha / 255.
void RemapMaskValues(Proc::IDataVideo& mask, bool remap, int inMin, int inMax, int outMin, int outMax, int alpha)
{
    // Range first, alpha second, worked out once per possible byte. With input range 0..255,
    // output range 50..200 and alpha 128, mask value 100 becomes 100 * 150 / 255 + 50 = 108 in
    // whole numbers, then 108 * 128 / 255 rounds to 54.
    std::uint8_t table[256];
    for (int v = 0; v < 256; ++v)
    {
        int value = v;
        if (remap)
            value = (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
        if (alpha != 255)
            value = static_cast<int>(value * alpha / 255.0 + 0.5);
        // The cast keeps only the low eight bits, so the output range has to lie within 0..255.
        table[v] = static_cast<std::uint8_t>(value);
    }
    auto plane = mask.GetPlane(0);
    for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
    {
        std::uint8_t* row = plane.GetRow(y);
        for (std::uint32_t x = 0; x < plane.GetRowWidth(); ++x)
            row[x] = table[row[x]];
    }
}

// A single-plane packed format without an alpha channel, which the alpha inserter refuses and the
// image blender can only blend uniformly.
bool IsOpaquePacked(PixFmt format)
{
    // A format without a description counts as not opaque packed. The minimum of three bytes per
    // pixel leaves out 8-bit and 16-bit pixels such as grey or RGB565.
    const PixFmtDescription* description = PixFmtDescription::FindOrNull(format);
    return description && !description->HasAlpha() && description->GetPlanesCount() == 1
        && !(description->GetFlags() & PixFmtDescription::FLAG_PLANAR) && description->GetPlanWidthSize(1, 0) >= 3;
}

// The byte of a padded 32-bit pixel that holds no colour; -1 for 3-byte pixels.
int PadByte(PixFmt format)
{
    switch (format)
    {
    case PIX_FMT_0RGB:
    case PIX_FMT_0BGR:
        return 0;
    case PIX_FMT_RGB0:
    case PIX_FMT_BGR0:
        return 3;
    default:
        return -1;
    }
}

// Copies the colour bytes of patch into target at (left, top); pad bytes of target stay.
void PasteColours(Proc::IDataVideo& target, const Proc::IDataVideo& patch, std::uint32_t left, std::uint32_t top)
{
    const PixFmt format = target.GetPixelFormat();
    const std::uint32_t bytes = PixFmtDescription::Find(format).GetPlanWidthSize(1, 0);
    const int pad = PadByte(format);
    const Conf::FrameInfo info = patch.GetFrameInfo();
    auto to = target.GetPlane(0);
    const auto from = patch.GetPlane(0);
    for (std::uint32_t y = 0; y < info.height; ++y)
    {
        // left counts pixels: at three bytes each, left = 10 starts at byte 30. The patch must
        // have the target's pixel format, which is why BlendOpaque converts back before pasting,
        // and must fit inside the target from (left, top).
        std::uint8_t* out = to.GetRow(top + y) + std::size_t(left) * bytes;
        const std::uint8_t* in = from.GetRow(y);
        if (pad < 0)
        {
            std::memcpy(out, in, std::size_t(info.width) * bytes);
            continue;
        }
        // PadByte names a position only for four-byte pixels, so the inner loop can run to 4. For
        // BGR0 it writes bytes 0 to 2 and leaves byte 3 as it was.
        for (std::uint32_t x = 0; x < info.width; ++x, out += bytes, in += bytes)
            for (int b = 0; b < 4; ++b)
                if (b != pad)
                    out[b] = in[b];
    }
}
}

boost::intrusive_ptr<IBlender> BlenderFrame::Create(const EffectFactoryPtr& factory,
                                                    const IBlender::Initializer& initializer)
{
    return new BlenderFrame(factory, initializer);
}

// The input range keeps its class defaults 0 and 255, so the divisor in RemapMaskValues is 255.
// The two converters stay null until Convert needs them.
BlenderFrame::BlenderFrame(const EffectFactoryPtr& factory, const IBlender::Initializer& initializer)
    : m_factory(factory),
      m_imageBlender(factory->CreateTwoInputEffectVideo(Proc::SettingsEffectImageBlender::CLASS_ID,
                                                        Proc::ImplNames::DEFAULT, nullptr)),
      m_extraAlphaExtractor(factory->CreateOneInputEffectVideo(Proc::SettingsEffectExtraAlphaExtractor::CLASS_ID,
                                                               Proc::ImplNames::DEFAULT, nullptr)),
      m_alphaInserter(factory->CreateTwoInputEffectVideo(Proc::SettingsEffectAlphaInserter::CLASS_ID,
                                                         Proc::ImplNames::DEFAULT, nullptr)),
      m_outMin(initializer.GetRangeMin()), m_outMax(initializer.GetRangeMax()), m_initializer(initializer)
{
}

boost::intrusive_ptr<Proc::IDataVideo> BlenderFrame::Process(
    const boost::intrusive_ptr<Proc::IDataVideo>& frame, const boost::intrusive_ptr<const Proc::IDataVideo>& mask,
    const Proc::CropInfo& rect, const boost::intrusive_ptr<const Proc::IDataVideo>& source, int offsetX, int offsetY)
{
    const int alpha = m_initializer.GetColor().alpha();
    // Alpha 0 would scale all coverage to 0, with a source frame too. The caller gets the input
    // frame itself here, not a copy.
    if (alpha == 0)
        return frame;

    const std::uint32_t width = rect.right - rect.left;
    const std::uint32_t height = rect.bottom - rect.top;
    // A changed range can give coverage to mask value 0: with a minimum of 50 it becomes 50,
    // outside rect as well. The whole image is blended then; only the range 0..255 lets the work
    // be narrowed to rect.
    const bool remap = m_outMin != 0 || m_outMax != 255;
    const bool narrow = !remap;

    // The remapping writes in place, so it needs pixels of its own; the caller's mask stays as it
    // was.
    boost::intrusive_ptr<Proc::IDataVideo> coverage = mask->Copy(Proc::IDataVideo::COPY_DEEP);
    if (remap || alpha != 255)
        RemapMaskValues(*coverage, remap, m_inMin, m_inMax, m_outMin, m_outMax, alpha);
    if (narrow)
        coverage->Crop(rect.left, rect.top, width, height);

    if (IsOpaquePacked(frame->GetPixelFormat()))
    {
        const Conf::FrameInfo info = frame->GetFrameInfo();
        const Proc::CropInfo region = narrow ? rect : Proc::CropInfo{0, info.width, 0, info.height};
        return BlendOpaque(frame, coverage, region, source, offsetX, offsetY);
    }

    // The layer always owns its pixels: the alpha written into it must never reach the caller's
    // source frame, which may be a frame the undo storage keeps.
    boost::intrusive_ptr<Proc::IDataVideo> layer;
    if (source)
    {
        // Cropping a shared copy first means that the deep copy below duplicates only the needed
        // part, and the caller's frame keeps its own crop.
        layer = source->Copy(Proc::IDataVideo::COPY_SHARED);
        // The source's pixel (0, 0) lies at (offsetX, offsetY) of the image: with rect.left = 120
        // and offsetX = 100 the layer starts at source column 20.
        if (narrow)
            layer->Crop(rect.left - offsetX, rect.top - offsetY, width, height);
        layer = layer->Copy(Proc::IDataVideo::COPY_DEEP);
    }
    else
    {
        Conf::FrameInfo info = frame->GetFrameInfo();
        if (narrow)
        {
            info.width = width;
            info.height = height;
        }
        layer = Proc::DataVideoFF::Create(frame->GetPixelFormat(), info);
        layer->Fill(m_initializer.GetColor());
    }

    // The blend writes into its target, so it gets a deep copy and the input frame stays
    // unchanged.
    boost::intrusive_ptr<Proc::IDataVideo> result = frame->Copy(Proc::IDataVideo::COPY_DEEP);
    BlendLayer(result, layer, coverage, narrow ? static_cast<std::int32_t>(rect.left) : 0,
               narrow ? static_cast<std::int32_t>(rect.top) : 0);
    return result;
}

void BlenderFrame::BlendLayer(boost::intrusive_ptr<Proc::IDataVideo>& target,
                              boost::intrusive_ptr<Proc::IDataVideo>& layer,
                              const boost::intrusive_ptr<Proc::IDataVideo>& coverage, std::int32_t x, std::int32_t y)
{
    m_alphaInserter->Process(layer, coverage);

    // This is a copy of the current settings, so everything but the pixel format is carried over.
    // It follows the layer's format, which is BGRA when called from BlendOpaque and may be another
    // when called from Process.
    auto extractorSettings = dynamic_cast<const Proc::SettingsEffectExtraAlphaExtractor&>(
        m_extraAlphaExtractor->GetSettingsBase());
    extractorSettings.SetPixelFormat(layer->GetPixelFormat());
    m_extraAlphaExtractor->SetSettings(extractorSettings);
    // The effect gets a pointer of its own, so coverage still names the first frame if the effect
    // puts a new one in its place.
    boost::intrusive_ptr<Proc::IDataVideo> spread = coverage;
    m_extraAlphaExtractor->Process(spread);

    // Extra plane 0 is the coverage itself, extra plane 1 what the extractor made of it for the
    // layer's format. Both must be attached before the image blender runs with per-pixel alpha.
    layer->SetExtraPlane(0, static_cast<const Proc::IDataVideo&>(*coverage).GetPlane(0), coverage);
    layer->SetExtraPlane(1, static_cast<const Proc::IDataVideo&>(*spread).GetPlane(0), spread);

    // The colour's alpha is already part of the coverage; the initializer's opacity is passed on
    // separately. The position can differ from call to call, so the settings are made anew each
    // time.
    m_imageBlender->SetSettings(Proc::SettingsEffectImageBlender(x, y, m_initializer.GetOpacity(),
                                                                 Proc::SettingsEffectImageBlender::BLEND_ALPHA_PER_PIXEL));
    m_imageBlender->Process(target, layer);
}

boost::intrusive_ptr<Proc::IDataVideo> BlenderFrame::BlendOpaque(
    const boost::intrusive_ptr<Proc::IDataVideo>& frame, const boost::intrusive_ptr<Proc::IDataVideo>& coverage,
    const Proc::CropInfo& region, const boost::intrusive_ptr<const Proc::IDataVideo>& source, int offsetX, int offsetY)
{
    const std::uint32_t width = region.right - region.left;
    const std::uint32_t height = region.bottom - region.top;
    const PixFmt format = frame->GetPixelFormat();

    // Cropping this copy leaves the caller's frame whole. An opaque format is never BGRA, so
    // Convert really converts here and the blend below does not write into the frame's pixels.
    boost::intrusive_ptr<Proc::IDataVideo> image = frame->Copy(Proc::IDataVideo::COPY_FOR_READING);
    image->Crop(region.left, region.top, width, height);
    image = Convert(m_toBgra, image, PIX_FMT_BGRA);

    boost::intrusive_ptr<Proc::IDataVideo> layer;
    if (source)
    {
        const boost::intrusive_ptr<Proc::IDataVideo> view = source->Copy(Proc::IDataVideo::COPY_FOR_READING);
        view->Crop(region.left - offsetX, region.top - offsetY, width, height);
        // A converted layer has pixels of its own; a BGRA source still shares the caller's.
        layer = Convert(m_toBgra, view, PIX_FMT_BGRA);
        if (layer == view)
            layer = view->Copy(Proc::IDataVideo::COPY_DEEP);
    }
    else
    {
        Conf::FrameInfo info = frame->GetFrameInfo();
        info.width = width;
        info.height = height;
        layer = Proc::DataVideoFF::Create(PIX_FMT_BGRA, info);
        layer->Fill(m_initializer.GetColor());
    }

    // Image, layer and coverage all have the region's size by now, hence position (0, 0); the
    // region's place in the frame returns only with PasteColours.
    BlendLayer(image, layer, coverage, 0, 0);

    image = Convert(m_fromBgra, image, format);
    // Starting from a copy of the frame keeps everything outside the region byte for byte, without
    // a trip through BGRA.
    boost::intrusive_ptr<Proc::IDataVideo> result = frame->Copy(Proc::IDataVideo::COPY_DEEP);
    PasteColours(*result, *image, region.left, region.top);
    return result;
}

boost::intrusive_ptr<Proc::IDataVideo> BlenderFrame::Convert(boost::intrusive_ptr<Proc::IOneInputEffectVideo>& converter,
                                                             boost::intrusive_ptr<Proc::IDataVideo> frame, PixFmt format)
{
    // The same pointer comes back when nothing has to be converted. BlendOpaque compares pointers
    // to notice this and then makes a deep copy.
    if (frame->GetPixelFormat() == format)
        return frame;
    // converter is a reference to m_toBgra or m_fromBgra, so the effect made here is kept for
    // later calls.
    if (!converter)
        converter = m_factory->CreateOneInputEffectVideo(Proc::SettingsColorspaceConverter::CLASS_ID,
                                                         Proc::ImplNames::DEFAULT, nullptr);
    // Set on each use, because the way back from BGRA follows the format of the current frame,
    // which can change between calls.
    converter->SetSettings(Proc::SettingsColorspaceConverter({format}, true));
    converter->Process(frame);
    return frame;
}

Core::Property BlenderFrame::GetStatistic() const
{
    // Covers the image blender only, not the converters or the alpha effects.
    return m_imageBlender->GetStatistic();
}
}
