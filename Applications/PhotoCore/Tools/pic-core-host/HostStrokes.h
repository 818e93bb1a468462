#pragma once

// The painting and selection strokes of pic-core-host: the tool of a stroke, its points, and the
// engine's painter settings and brush value for it.

#include <Korvel/PhotoCore/ISettingsPainter.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace PicCoreHost
{
struct HostStroke
{
    std::string tool;
    // Picture coordinates; points off the picture are kept as given.
    std::vector<std::pair<int, int>> points;
    // The clone stamp's source as the engine takes it: the painted point less the offset.
    int offsetX = 0;
    int offsetY = 0;
};

// "TOOL=X,Y[,X,Y...]" (for clone "clone=DX,DY,X,Y[,X,Y...]"); throws UsageError for anything else.
HostStroke ParseStroke(const std::string& text);
// The tools, separated by ", ".
std::string StrokeToolNames();
// The engine's painter settings for the stroke.
boost::intrusive_ptr<const Korvel::PhotoCore::ISettingsPainter> StrokePainter(const HostStroke& stroke);
// The mask value the tool's brush paints.
std::int32_t StrokeBrushValue(const std::string& tool);
}
