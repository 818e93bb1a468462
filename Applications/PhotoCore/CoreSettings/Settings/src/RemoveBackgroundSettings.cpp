/*
 * Builds a meta class that ties property names to setter and getter pairs, so that code working
 * through reflection can reach these settings by name.
 */
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/Reflection.h>

namespace Korvel::PhotoCore
{
namespace initSettingsEffectRemoveBackground
{
// Registers the meta class when the library is loaded.
bool Initialized = [] {
    using P = Proc::SettingsEffectRemoveBackground;
    auto metaClass = Reflection::MetaClass<P>::Create();
    metaClass->Add("Smooth", &P::SetSmooth, &P::GetSmooth)
        .Add("Morph", &P::SetMorph, &P::GetMorph)
        .Add("AdaptValue", &P::SetAdaptValue, &P::GetAdaptValue)
        .Add("PositionX", &P::SetPositionX, &P::GetPositionX)
        .Add("PositionY", &P::SetPositionY, &P::GetPositionY)
        .Add("ScaleX", &P::SetScaleX, &P::GetScaleX)
        .Add("ScaleY", &P::SetScaleY, &P::GetScaleY);
    // Added to the container last, once the property list is complete.
    GetReflectionContainerPrivate()->Add(metaClass);
    return true;
}();
}
}
