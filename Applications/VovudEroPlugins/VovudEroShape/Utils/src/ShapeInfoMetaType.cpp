#include <Korvel/VovudEro/VovudEroShape/ShapeInfoMetaType.h>

namespace Korvel::VovudEro::VovudEroShape
{
void RegisterShapeInfoMetaType()
{
    static const bool registered = [] {
        qRegisterMetaType<PhotoCore::ShapeInfo>("Korvel::PhotoCore::ShapeInfo");
        qRegisterMetaType<PhotoCore::ShapeInfo>("PhotoCore::ShapeInfo");
        return true;
    }();
    (void)registered;
}

namespace
{
// Queued connections and signal spies find the type by name before any model exists.
const bool g_registeredOnLoad = (RegisterShapeInfoMetaType(), true);
}
}
