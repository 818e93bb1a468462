/*
 * Edits the raw parameters of shape and paste events before the renames of the event table are
 * applied. The methods serve as preprocess steps of the table rows, so they look for raw keys such
 * as PositionX and leave the ones to be renamed under their raw names. Related keys are folded
 * into one YES or NO flag. Others are erased, because a key the table does not list would be
 * reported under its raw name.
 */
#include <Korvel/PhotoCore/IStatisticsEventHandler.h>
#include <Korvel/PhotoCore/StatisticsHelper.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

namespace Korvel::PhotoCore::Helpers
{
namespace
{
using Event = IStatisticsEventHandler;
using Parameters = StatisticsHelper::Parameters;

constexpr std::array<const char*, 4> kPositionKeys{"PositionX", "PositionY", "RotationAngle", "PositionDefault"};
constexpr std::array<const char*, 2> kSizeKeys{"Width", "Height"};

// Removes the keys; the new key tells whether any of them was "YES", and is added only when one
// of them was present and the map lacks it.
template <std::size_t Count>
void Collapse(Parameters& parameters, const std::array<const char*, Count>& keys, const std::string& newKey)
{
    bool present = false;
    bool changed = false;
    // PositionX "NO" and RotationAngle "YES" are both erased and leave LOCATION_CHANGE "YES". The
    // loop does not stop at the first YES, since the remaining keys have to go as well.
    for (const char* key : keys)
    {
        const auto found = parameters.find(key);
        if (found == parameters.end())
            continue;
        present = true;
        // Read before the erase, which invalidates the iterator.
        changed = changed || found->second == Event::VAL_YES;
        parameters.erase(found);
    }
    if (present)
        parameters.emplace(newKey, changed ? Event::VAL_YES : Event::VAL_NO);
}

void Remove(Parameters& parameters, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        parameters.erase(key);
}

// The names of the set style bits, or "NONE"; the text itself when it is not a decimal number.
std::string FontStyleOf(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtoll sets errno only on failure, so an old ERANGE would otherwise be taken for a result
    // of this call.
    errno = 0;
    const long long bits = std::strtoll(begin, &end, 10);
    // Empty text needs its own test: strtoll stops at its start, which is also its end, and
    // returns 0, so it would pass as "NONE". The end test turns away text such as "YES" or "4x".
    if (text.empty() || end != begin + text.size() || errno == ERANGE)
        return text;
    if (bits == 0)
        return "NONE";
    std::string names;
    static constexpr std::array<std::pair<long long, const char*>, 4> kStyles{
        {{1, "BOLD"}, {2, "ITALIC"}, {4, "UNDERLINE"}, {8, "STRIKETHROUGH"}}};
    // The number 5 has the bits 1 and 4 set and gives "BOLD&UNDERLINE".
    for (const auto& [bit, name] : kStyles)
    {
        if ((bits & bit) == 0)
            continue;
        if (!names.empty())
            names += "&";
        names += name;
    }
    return names;
}
}

void StatisticsShapeHelper::ProcessStatisticsParametersLine(Parameters& parameters)
{
    Collapse(parameters, kPositionKeys, Event::KEY_SHAPE_LOCATION_CHANGE);
    // The presence of ArrowShape decides the style; its value is not looked at.
    const auto arrow = parameters.find("ArrowShape");
    if (arrow == parameters.end())
    {
        parameters.emplace(Event::KEY_SHAPE_PRESET_ID_STYLE, Event::VAL_SHAPE_PRESET_ID_STYLE_BASIC);
        return;
    }
    parameters.erase(arrow);
    parameters.emplace(Event::KEY_SHAPE_PRESET_ID_STYLE, Event::VAL_SHAPE_PRESET_ID_STYLE_TAPERED);
}

void StatisticsShapeHelper::ProcessStatisticsParametersFrame(Parameters& parameters)
{
    Collapse(parameters, kPositionKeys, Event::KEY_SHAPE_LOCATION_CHANGE);
    Collapse(parameters, kSizeKeys, Event::KEY_SHAPE_RESIZE);
}

void StatisticsShapeHelper::ProcessStatisticsParametersText(Parameters& parameters)
{
    Collapse(parameters, kPositionKeys, Event::KEY_SHAPE_LOCATION_CHANGE);
    // Translated here because a table mapping matches whole values and would need an entry for
    // each combination of bits. The table then only renames the key.
    const auto effects = parameters.find("FontEffects");
    if (effects != parameters.end())
        effects->second = FontStyleOf(effects->second);
}

void StatisticsShapeHelper::ProcessStatisticsParametersPasteApply(Parameters& parameters)
{
    Collapse(parameters, kPositionKeys, Event::KEY_SHAPE_LOCATION_CHANGE);
    const auto x = parameters.find("ShadowOffsetX");
    const auto y = parameters.find("ShadowOffsetY");
    // NO needs both offsets present and both NO; a single missing offset already gives YES. This
    // is worked out before Remove erases the two keys.
    const bool unchanged = x != parameters.end() && y != parameters.end() && x->second == y->second
                           && x->second == Event::VAL_NO;
    parameters.emplace(Event::KEY_PASTE_SHADOW_ANGLE_CHANGE, unchanged ? Event::VAL_NO : Event::VAL_YES);
    Remove(parameters, {"Visible", "TextColor", "Opacity", "Thickness", "Style", "RoundingEnabled", "Scale",
                        "ShadowOffsetX", "ShadowOffsetY"});
}

void StatisticsShapeHelper::ProcessStatisticsParametersBalloon(Parameters& parameters)
{
    Collapse(parameters, kPositionKeys, Event::KEY_SHAPE_LOCATION_CHANGE);
    // Balloon events share the parameter list of lines, so erasing TextColor, OutlineColor and
    // Opacity here keeps its renames for them from taking effect.
    Remove(parameters, {"TextColor", "OutlineColor", "Opacity", "Width", "Height"});
}
}
