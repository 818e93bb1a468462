/*
 * Describes the shape mask effect settings to the reflection system, binding twelve property names
 * to their setter and getter pairs in a lambda that runs while the namespace's variable is
 * initialised.
 */
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/Reflection.h>

namespace Korvel::PhotoCore
{
namespace initSettingsEffectShapeMask
{
// Registers the meta class when the library is loaded.
bool Initialized = [] {
    using P = Proc::SettingsEffectShapeMask;
    auto metaClass = Reflection::MetaClass<P>::Create();
    metaClass->Add("Shape", &P::SetShape, &P::GetShape)
        .Add("X", &P::SetX, &P::GetX)
        .Add("Y", &P::SetY, &P::GetY)
        .Add("Width", &P::SetWidth, &P::GetWidth)
        .Add("Height", &P::SetHeight, &P::GetHeight)
        .Add("Threshold", &P::SetThreshold, &P::GetThreshold)
        .Add("ThresholdMode", &P::SetThresholdMode, &P::GetThresholdMode)
        .Add("RotationAngle", &P::SetRotationAngle, &P::GetRotationAngle)
        .Add("Foreground", &P::SetForeground, &P::GetForeground)
        .Add("Background", &P::SetBackground, &P::GetBackground)
        .Add("ForegroundTilt", &P::SetForegroundTilt, &P::GetForegroundTilt)
        .Add("BackgroundTilt", &P::SetBackgroundTilt, &P::GetBackgroundTilt);
    // The meta class is handed over only after its properties are bound, so the container does not
    // receive a half-described one.
    GetReflectionContainerPrivate()->Add(metaClass);
    // The result merely gives the variable a value; the registration is the side effect that
    // counts.
    return true;
}();
}
}
