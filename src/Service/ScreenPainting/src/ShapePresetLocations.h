#pragma once

#include <ScreenPainting/ToolType.h>

#include <map>
#include <string>
#include <vector>

namespace Korvel::Rv::Service::ScreenPainting
{
// Where the presets of a shape tool are: the document and the group in it.
struct PresetGroupLocation
{
    std::string subfolder;
    std::string fileName;
    int groupIndex;
};

// The tools that get a preset storage, in order.
extern const std::vector<ToolType> TOOLS_WITH_SHAPE_PRESETS;
// The resource subfolder of the shape plug-in's preset documents.
extern const std::string SHAPE_RESOURCES_SUBFOLDER;
// One entry per tool of TOOLS_WITH_SHAPE_PRESETS.
extern const std::map<ToolType, PresetGroupLocation> SHAPE_PRESETS_GROUP_LOCATIONS;
}
