#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/Reflection.h>

namespace Korvel::PhotoCore
{
namespace initSettingsEffectFlip
{
// Registers the meta class when the library is loaded.
bool Initialized = [] {
    using P = Proc::SettingsEffectFlip;
    auto metaClass = Reflection::MetaClass<P>::Create();
    metaClass->Add("VerticalFlip", &P::SetVerticalFlip, &P::GetVerticalFlip)
        .Add("HorizontalFlip", &P::SetHorizontalFlip, &P::GetHorizontalFlip);
    GetReflectionContainerPrivate()->Add(metaClass);
    return true;
}();
}

void FlipSettings::Add(const FlipSettings& other)
{
    m_settings.SetHorizontalFlip(m_settings.GetHorizontalFlip() != other.m_settings.GetHorizontalFlip());
    m_settings.SetVerticalFlip(m_settings.GetVerticalFlip() != other.m_settings.GetVerticalFlip());
}
}
