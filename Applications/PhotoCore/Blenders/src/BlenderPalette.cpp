#include <Korvel/PhotoCore/Blenders.h>
#include <Korvel/PhotoCore/EngineTables.h>

#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsEffectBlendPalette.h>

namespace Korvel::PhotoCore::Blender
{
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
    boost::intrusive_ptr<Proc::IDataVideo> result = frame->Copy(Proc::IDataVideo::COPY_DEEP);
    const boost::intrusive_ptr<Proc::IDataVideo> part = mask->Copy(Proc::IDataVideo::COPY_FOR_READING);
    part->Crop(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);

    // An empty palette moves the overlay and keeps the palette.
    Proc::SettingsEffectBlendPalette position;
    position.offsetX = static_cast<std::int32_t>(rect.left);
    position.offsetY = static_cast<std::int32_t>(rect.top);
    m_palette->SetSettings(position);
    m_palette->Process(result, part);
    return result;
}

Core::Property BlenderPalette::GetStatistic() const
{
    return m_palette->GetStatistic();
}
}
