/*
 * Turns the text of a stroke into a checked tool name, points and offset, and answers from one
 * table what the engine needs for that tool. ParseStroke comes first: it refuses names the table
 * lacks, and the lookups by tool name after it rely on that. The painter settings are made per
 * stroke, from the stroke's offset and the paint's colour and opacity where the tool uses them.
 */
#include "HostStrokes.h"

#include "HostOptions.h"

#include <Korvel/PhotoCore/SettingsBrush.h>
#include <Korvel/PhotoCore/SettingsPainterBrush.h>
#include <Korvel/PhotoCore/SettingsPainterRemoveBackground.h>
#include <Korvel/PhotoCore/SettingsPainterSelection.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

namespace PicCoreHost
{
using namespace Korvel::PhotoCore;

namespace
{
struct Tool
{
    // Takes both arguments for every tool, so that one call in StrokePainter serves them all; a
    // tool ignores what it has no use for.
    std::function<boost::intrusive_ptr<const ISettingsPainter>(const HostStroke&, const StrokePaint&)> painter;
    std::int32_t brushValue;
    // The tool works at pixels of the picture, so a point off it is a mistake.
    bool pointsOnPicture = false;
    // The tool fills the outline through the points.
    bool outline = false;
};

template <class Settings>
boost::intrusive_ptr<const ISettingsPainter> Plain(const HostStroke&, const StrokePaint&)
{
    return new Settings;
}

boost::intrusive_ptr<const ISettingsPainter> Clone(const HostStroke& stroke, const StrokePaint& paint)
{
    // Held by a pointer to the concrete type while the fields are filled in; the caller gets it as
    // const.
    boost::intrusive_ptr<SettingsPainterClone> settings(new SettingsPainterClone);
    settings->offsetX = stroke.offsetX;
    settings->offsetY = stroke.offsetY;
    settings->opacity = paint.opacity;
    return settings;
}

boost::intrusive_ptr<const ISettingsPainter> Colour(const HostStroke&, const StrokePaint& paint)
{
    boost::intrusive_ptr<SettingsPainterColorBrush> settings(new SettingsPainterColorBrush);
    settings->color = paint.colour;
    settings->opacity = paint.opacity;
    return settings;
}

// By name, in the order the usage lists them.
const std::vector<std::pair<std::string, Tool>>& Tools()
{
    // A vector, since a map would sort the names and lose this order. Entries that leave out the
    // two flags get false for both.
    static const std::vector<std::pair<std::string, Tool>> tools{
        {"select", {&Plain<SettingsPainterSelBrush>, BrushIndex::INDEX_SELECT_FOREGROUND}},
        {"erase", {&Plain<SettingsPainterSelEraser>, BrushIndex::INDEX_SELECT_FOREGROUND}},
        {"lasso", {&Plain<SettingsPainterSelLasso>, BrushIndex::INDEX_SELECT_FOREGROUND, false, true}},
        {"polygon", {&Plain<SettingsPainterSelPolygon>, BrushIndex::INDEX_SELECT_FOREGROUND, false, true}},
        {"wand", {&Plain<SettingsPainterSelWand>, BrushIndex::INDEX_SELECT_FOREGROUND, true, false}},
        {"object", {&Plain<SettingsPainterSelBrushForegroundRemoveBackground>, BrushIndex::INDEX_SELECT_FOREGROUND}},
        {"background",
         {&Plain<SettingsPainterSelBrushBackgroundRemoveBackground>, BrushIndex::INDEX_SELECT_BACKGROUND}},
        {"unmark", {&Plain<SettingsPainterSelEraserRemoveBackground>, BrushIndex::INDEX_SELECT_FOREGROUND}},
        {"refine", {&Plain<SettingsPainterSelBrushRefineRemoveBackground>, BrushIndex::INDEX_SELECT_REFINE_EDGE}},
        {"paint", {&Colour, BrushIndex::INDEX_DEFAULT}},
        {"clone", {&Clone, BrushIndex::INDEX_DEFAULT}},
    };
    return tools;
}

// Null for an unknown name. The pointer leads into the static table, so it stays valid after the
// call.
const Tool* FindTool(const std::string& name)
{
    for (const auto& [toolName, tool] : Tools())
        if (toolName == name)
            return &tool;
    return nullptr;
}

// A whole number from -MAX_STROKE_COORDINATE to MAX_STROKE_COORDINATE.
bool IsCoordinate(const std::string& text)
{
    // The digits without a leading minus: "-12" has three characters and two digits. A lone "-" or
    // an empty text has none and is refused.
    const std::size_t digits = text.size() - (!text.empty() && text[0] == '-' ? 1 : 0);
    // The order matters: std::stoi runs only on one to nine digits, which fit a 32-bit int, so it
    // cannot throw here. A plus sign, a space or a decimal point fails the digit test.
    return digits > 0 && digits <= 9
           && std::all_of(text.end() - std::ptrdiff_t(digits), text.end(),
                          [](unsigned char c) { return std::isdigit(c) != 0; })
           && std::abs(std::stoi(text)) <= MAX_STROKE_COORDINATE;
}
}

std::string StrokeToolNames()
{
    std::string names;
    for (const auto& [name, tool] : Tools())
        names += (names.empty() ? "" : ", ") + name;
    return names;
}

HostStroke ParseStroke(const std::string& text)
{
    // Built before the checks because each of them but the outline's throws this same text.
    const std::string expected = "--stroke needs TOOL=X,Y[,X,Y...] (whole pixels from -"
                                 + std::to_string(MAX_STROKE_COORDINATE) + " to "
                                 + std::to_string(MAX_STROKE_COORDINATE) + "; clone=DX,DY,X,Y...), not \"" + text
                                 + "\"; the tools are: " + StrokeToolNames();
    const auto equals = text.find('=');
    if (equals == std::string::npos || !FindTool(text.substr(0, equals)))
        throw UsageError(expected);
    HostStroke stroke;
    stroke.tool = text.substr(0, equals);
    std::vector<int> numbers;
    std::stringstream in(text.substr(equals + 1));
    for (std::string part; std::getline(in, part, ',');)
    {
        // Two commas in a row give an empty part, which is refused here.
        if (!IsCoordinate(part))
            throw UsageError(expected);
        numbers.push_back(std::stoi(part));
    }
    // std::getline gives no empty part after a final comma: "5,6," splits into 5 and 6 just as
    // "5,6" does, so the last character is tested by itself.
    if (text.back() == ',')
        throw UsageError(expected);
    const std::size_t skip = stroke.tool == "clone" ? 2 : 0;
    // At least one point must remain after the offset, so callers may take the first point
    // unchecked. "clone=5,5" has two numbers where four are needed; "select=1,2,3" has an odd
    // count.
    if (numbers.size() < skip + 2 || numbers.size() % 2 != 0)
        throw UsageError(expected);
    if (skip)
    {
        stroke.offsetX = numbers[0];
        stroke.offsetY = numbers[1];
    }
    for (std::size_t i = skip; i < numbers.size(); i += 2)
        stroke.points.emplace_back(numbers[i], numbers[i + 1]);
    if (FindTool(stroke.tool)->outline)
    {
        // The painters fill only an outline that returns to its first point.
        if (stroke.points.back() != stroke.points.front())
            stroke.points.push_back(stroke.points.front());
        // The closing point counts, so four means three given ones. "lasso=0,0,9,0,9,9" becomes
        // four points and passes; "lasso=0,0,9,0,0,0" is closed already, stays at three and is
        // refused.
        if (stroke.points.size() < 4)
            throw UsageError("--stroke " + stroke.tool + " needs three points or more, not \"" + text + "\"");
    }
    return stroke;
}

boost::intrusive_ptr<const ISettingsPainter> StrokePainter(const HostStroke& stroke, const StrokePaint& paint)
{
    // The tool must be one ParseStroke accepted, as the lookup's result is used without a null
    // test; the same holds for the two functions below.
    return FindTool(stroke.tool)->painter(stroke, paint);
}

bool StrokeNeedsPointsOnPicture(const std::string& tool)
{
    return FindTool(tool)->pointsOnPicture;
}

std::int32_t StrokeBrushValue(const std::string& tool)
{
    return FindTool(tool)->brushValue;
}
}
