#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/Reflection.h>

namespace Korvel::PhotoCore
{
namespace initSettingsEffectGrabCut
{
// Registers the meta class when the library is loaded.
bool Initialized = [] {
    using P = Proc::SettingsEffectGrabCut;
    auto metaClass = Reflection::MetaClass<P>::Create();
    metaClass->Add("Algorithm", &P::SetAlgorithm, &P::GetAlgorithm)
        .Add("Foreground", &P::SetForeground, &P::GetForeground)
        .Add("Background", &P::SetBackground, &P::GetBackground)
        .Add("Alpha", &P::SetAlpha, &P::GetAlpha)
        .Add("Smooth", &P::SetSmooth, &P::GetSmooth)
        .Add("KeepSelection", &P::SetKeepSelection, &P::GetKeepSelection);
    GetReflectionContainerPrivate()->Add(metaClass);
    return true;
}();
}

GrabCutSettings::GrabCutSettings()
    : EffectSettingsTwoInput(Proc::SettingsEffectGrabCut(Proc::SettingsEffectGrabCut::ALGORITHM_GRAB_CUT, 255, 0, 255, 0,
                                                         false, true))
{
}
}
