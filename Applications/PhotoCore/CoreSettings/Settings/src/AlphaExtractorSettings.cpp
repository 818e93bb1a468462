#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/Reflection.h>

namespace Korvel::PhotoCore
{
namespace initSettingsEffectAlphaExtractor
{
// Registers the meta class when the library is loaded.
bool Initialized = [] {
    using P = Proc::SettingsEffectAlphaExtractor;
    auto metaClass = Reflection::MetaClass<P>::Create();
    GetReflectionContainerPrivate()->Add(metaClass);
    return true;
}();
}
}
