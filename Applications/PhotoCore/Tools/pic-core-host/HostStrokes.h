#pragma once

// The painting and selection strokes of pic-core-host: the tool of a stroke, its points, and the
// engine's painter settings and brush value for it.

#include <Korvel/PhotoCore/ISettingsPainter.h>
#include <Korvel/PhotoCore/PhotoCoreBrush.h>
#include <Korvel/Proc/Color.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace PicCoreHost
{
// The largest distance of a stroke's coordinates and of the clone's offset from 0, either way.
constexpr int MAX_STROKE_COORDINATE = 1000000;
// The widest brush the engine makes.
constexpr int MAX_BRUSH_SIZE = int(Korvel::PhotoCore::CoreUtil::PhotoCoreBrush::MAX_SIZE);

struct HostStroke
{
    std::string tool;
    // Picture coordinates; points off the picture are kept as given. An outline's last point is
    // its first.
    std::vector<std::pair<int, int>> points;
    // The clone stamp's source as the engine takes it: the painted point less the offset.
    int offsetX = 0;
    int offsetY = 0;
};

// What the paint and clone strokes lay down beside their points.
struct StrokePaint
{
    Korvel::Proc::Color colour{0, 0, 0, 255};
    // Percent, 1 to 100.
    std::int32_t opacity = 100;
};

// "TOOL=X,Y[,X,Y...]" (for clone "clone=DX,DY,X,Y[,X,Y...]"; an outline of three points or more,
// closed here unless it ends where it began); throws UsageError for anything else.
HostStroke ParseStroke(const std::string& text);
// The tools, separated by ", ".
std::string StrokeToolNames();
// The engine's painter settings for the stroke.
boost::intrusive_ptr<const Korvel::PhotoCore::ISettingsPainter> StrokePainter(const HostStroke& stroke,
                                                                              const StrokePaint& paint);
// Whether every point of the tool's strokes must lie on the picture.
bool StrokeNeedsPointsOnPicture(const std::string& tool);
// The mask value the tool's brush paints.
std::int32_t StrokeBrushValue(const std::string& tool);
}
