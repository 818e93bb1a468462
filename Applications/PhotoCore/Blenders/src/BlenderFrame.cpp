#include <Korvel/PhotoCore/Blenders.h>

#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsEffectAlphaInserter.h>
#include <Korvel/Proc/SettingsEffectExtraAlphaExtractor.h>
#include <Korvel/Proc/SettingsEffectImageBlender.h>

#include <cmath>
#include <cstdint>
#include <typeinfo>

namespace Korvel::PhotoCore::Blender
{
namespace
{
// Maps every byte of the mask's plane 0 into [outMin, outMax], then scales it by alpha / 255.
void RemapMaskValues(Proc::IDataVideo& mask, bool remap, int inMin, int inMax, int outMin, int outMax, int alpha)
{
    std::uint8_t table[256];
    for (int v = 0; v < 256; ++v)
    {
        int value = v;
        if (remap)
            value = (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
        if (alpha != 255)
            value = static_cast<int>(value * alpha / 255.0 + 0.5);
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
}

boost::intrusive_ptr<IBlender> BlenderFrame::Create(const EffectFactoryPtr& factory,
                                                    const IBlender::Initializer& initializer)
{
    return new BlenderFrame(factory, initializer);
}

BlenderFrame::BlenderFrame(const EffectFactoryPtr& factory, const IBlender::Initializer& initializer)
    : m_imageBlender(factory->CreateTwoInputEffectVideo(Proc::SettingsEffectImageBlender::CLASS_ID,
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
    if (alpha == 0)
        return frame;

    const std::uint32_t width = rect.right - rect.left;
    const std::uint32_t height = rect.bottom - rect.top;
    const bool remap = m_outMin != 0 || m_outMax != 255;
    const bool narrow = !remap;

    boost::intrusive_ptr<Proc::IDataVideo> coverage = mask->Copy(Proc::IDataVideo::COPY_DEEP);
    if (remap || alpha != 255)
        RemapMaskValues(*coverage, remap, m_inMin, m_inMax, m_outMin, m_outMax, alpha);
    if (narrow)
        coverage->Crop(rect.left, rect.top, width, height);

    // The layer always owns its pixels: the alpha written into it must never reach the caller's
    // source frame, which may be a frame the undo storage keeps.
    boost::intrusive_ptr<Proc::IDataVideo> layer;
    if (source)
    {
        layer = source->Copy(Proc::IDataVideo::COPY_SHARED);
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

    m_alphaInserter->Process(layer, coverage);

    auto extractorSettings = dynamic_cast<const Proc::SettingsEffectExtraAlphaExtractor&>(
        m_extraAlphaExtractor->GetSettingsBase());
    extractorSettings.SetPixelFormat(layer->GetPixelFormat());
    m_extraAlphaExtractor->SetSettings(extractorSettings);
    boost::intrusive_ptr<Proc::IDataVideo> spread = coverage;
    m_extraAlphaExtractor->Process(spread);

    layer->SetExtraPlane(0, static_cast<const Proc::IDataVideo&>(*coverage).GetPlane(0), coverage);
    layer->SetExtraPlane(1, static_cast<const Proc::IDataVideo&>(*spread).GetPlane(0), spread);

    m_imageBlender->SetSettings(Proc::SettingsEffectImageBlender(narrow ? static_cast<std::int32_t>(rect.left) : 0,
                                                                 narrow ? static_cast<std::int32_t>(rect.top) : 0,
                                                                 m_initializer.GetOpacity(),
                                                                 Proc::SettingsEffectImageBlender::BLEND_ALPHA_PER_PIXEL));
    boost::intrusive_ptr<Proc::IDataVideo> result = frame->Copy(Proc::IDataVideo::COPY_DEEP);
    m_imageBlender->Process(result, layer);
    return result;
}

Core::Property BlenderFrame::GetStatistic() const
{
    return m_imageBlender->GetStatistic();
}
}
