/*
 * Constant tables that lead from a tool to its preset document and the group inside it.
 */
#include "ShapePresetLocations.h"

namespace Korvel::Rv::Service::ScreenPainting
{
const std::vector<ToolType> TOOLS_WITH_SHAPE_PRESETS = {ToolType::ClassicArrows, ToolType::ShapedArrows,
                                                        ToolType::Lines, ToolType::Markers, ToolType::Frames};

// Must stay above the map: the map's entries copy this string during start-up, and globals in one
// source file are initialized in order of definition.
const std::string SHAPE_RESOURCES_SUBFOLDER = "VovudEroShape";

// Both arrow tools read the same document and differ in the group index, 0 or 1.
const std::map<ToolType, PresetGroupLocation> SHAPE_PRESETS_GROUP_LOCATIONS = {
    {ToolType::ClassicArrows, {SHAPE_RESOURCES_SUBFOLDER, "Shape-Arrows-utf8.json", 0}},
    {ToolType::ShapedArrows, {SHAPE_RESOURCES_SUBFOLDER, "Shape-Arrows-utf8.json", 1}},
    {ToolType::Lines, {SHAPE_RESOURCES_SUBFOLDER, "Shape-Lines-utf8.json", 0}},
    {ToolType::Markers, {SHAPE_RESOURCES_SUBFOLDER, "Shape-Markers-utf8.json", 0}},
    {ToolType::Frames, {SHAPE_RESOURCES_SUBFOLDER, "Shape-Frames-utf8.json", 0}},
};
}
