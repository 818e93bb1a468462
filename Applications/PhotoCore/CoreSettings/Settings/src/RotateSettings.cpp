/*
 * Makes the rotation settings reachable by property name through reflection, and supplies a
 * ready-made starting object for them.
 */
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/Reflection.h>

namespace Korvel::PhotoCore
{
namespace initSettingsEffectRotate
{
// Registers the meta class when the library is loaded.
bool Initialized = [] {
    using P = Proc::SettingsEffectRotate;
    auto metaClass = Reflection::MetaClass<P>::Create();
    metaClass->Add("Angle", &P::SetAngle, &P::GetAngle)
        .Add("OutputSizeMode", &P::SetOutputSizeMode, &P::GetOutputSizeMode)
        .Add("Width", &P::SetWidth, &P::GetWidth)
        .Add("Height", &P::SetHeight, &P::GetHeight)
        .Add("Bilinear", &P::SetBilinear, &P::GetBilinear)
        .Add("Color", &P::SetColor, &P::GetColor);
    GetReflectionContainerPrivate()->Add(metaClass);
    return true;
}();
}

// Sets each of the six registered properties explicitly, so the result does not depend on the
// defaults of the settings class. The angle is 0, and the width and height are 0 alongside the
// OUTPUT_SIZE_SAME mode.
IEffectSettings::Ptr RotateSettings::CreateBase()
{
    Proc::SettingsEffectRotate settings;
    settings.SetAngle(0.0);
    settings.SetOutputSizeMode(Proc::SettingsEffectRotate::OUTPUT_SIZE_SAME);
    settings.SetWidth(0);
    settings.SetHeight(0);
    settings.SetBilinear(true);
    settings.SetColor(Proc::Color(0, 0, 0, 255));
    return Create(settings);
}
}
