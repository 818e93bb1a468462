#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/Reflection.h>

namespace Korvel::PhotoCore
{
namespace initSettingsEffectCrop
{
// Registers the meta class when the library is loaded.
bool Initialized = [] {
    using P = Proc::SettingsEffectCrop;
    auto metaClass = Reflection::MetaClass<P>::Create();
    metaClass->Add("X", &P::SetX, &P::GetX)
        .Add("Y", &P::SetY, &P::GetY)
        .Add("Width", &P::SetWidth, &P::GetWidth)
        .Add("Height", &P::SetHeight, &P::GetHeight);
    GetReflectionContainerPrivate()->Add(metaClass);
    return true;
}();
}

void CropSettings::Add(const CropSettings& other)
{
    m_settings.SetX(m_settings.GetX() + other.m_settings.GetX());
    m_settings.SetY(m_settings.GetY() + other.m_settings.GetY());
    m_settings.SetWidth(other.m_settings.GetWidth());
    m_settings.SetHeight(other.m_settings.GetHeight());
}
}
