/*
 * Defines the ids through one macro that stringizes the constant's name, so name and text cannot
 * drift apart.
 */
#include <Korvel/VovudEro/VovudEroText/IObjectsConnectorID.h>

namespace Korvel::VovudEro::VovudEroText
{
#define KORVEL_TEXT_CONNECTOR_ID(name) const QString IObjectsConnectorID::name = QStringLiteral(#name);
KORVEL_TEXT_CONNECTOR_ID(TEXT_ITEM_REMOVED)
KORVEL_TEXT_CONNECTOR_ID(TEXT_ITEM_FONT_SIZE_PREVIEW_TO_TAB)
KORVEL_TEXT_CONNECTOR_ID(TEXT_ITEM_ROTATION_PREVIEW_TO_TAB)
#undef KORVEL_TEXT_CONNECTOR_ID
}
