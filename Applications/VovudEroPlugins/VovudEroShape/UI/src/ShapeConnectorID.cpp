/*
 * Defines the connector key that joins preset-change emitters to their receivers.
 */
#include <Korvel/VovudEro/VovudEroShape/ShapeConnectorID.h>

namespace Korvel::VovudEro::VovudEroShape
{
const QString IObjectsConnectorID::SHAPE_PRESET_CHANGED = QStringLiteral("SHAPE_PRESET_CHANGED");
}
