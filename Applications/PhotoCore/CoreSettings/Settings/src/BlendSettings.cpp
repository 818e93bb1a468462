#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/Reflection.h>

namespace Korvel::PhotoCore
{
namespace initSettingsEffectImageBlender
{
// Registers the meta class when the library is loaded.
bool Initialized = [] {
    using P = Proc::SettingsEffectImageBlender;
    auto metaClass = Reflection::MetaClass<P>::Create();
    metaClass->Add("PositionX", &P::SetPositionX, &P::GetPositionX)
        .Add("PositionY", &P::SetPositionY, &P::GetPositionY)
        .Add("Alpha", &P::SetAlpha, &P::GetAlpha);
    GetReflectionContainerPrivate()->Add(metaClass);
    return true;
}();
}

IEffectSettings::Ptr BlendSettings::Create(const Proc::SettingsEffectImageBlender& settings)
{
    auto* created = new BlendSettings(settings);
    created->m_settings.SetBlendAlphaMode(Proc::SettingsEffectImageBlender::BLEND_ALPHA_PER_PIXEL);
    return Ptr(created);
}
}
