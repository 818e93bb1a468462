/*
 * Defines the class id strings of five selection painters, each one different so that an id names
 * a single painter kind.
 */
#include <Korvel/PhotoCore/SettingsPainterSelection.h>

namespace Korvel::PhotoCore
{
const std::string SettingsPainterSelBrush::CLASS_ID = "typePaintSelBrush";
const std::string SettingsPainterSelEraser::CLASS_ID = "typePaintSelEraser";
const std::string SettingsPainterSelLasso::CLASS_ID = "typePaintSelLasso";
const std::string SettingsPainterSelPolygon::CLASS_ID = "typePaintSelPolygon";
const std::string SettingsPainterSelWand::CLASS_ID = "typePaintSelWand";
}
