// The tables that turn raw statistics parameters into reported ones. Each is built on first use,
// after the name constants of the library and of the processing libraries are set.

#include <Korvel/PhotoCore/IEffectSettings.h>
#include <Korvel/PhotoCore/IStatisticsEventHandler.h>
#include <Korvel/PhotoCore/StatisticsHelper.h>

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Conf/IPreset.h>
#include <Korvel/Proc/SettingsEffectRemoveBackground.h>
#include <Korvel/Proc/SettingsResizer.h>

namespace Korvel::PhotoCore::Helpers
{
namespace
{
using Event = IStatisticsEventHandler;
using Mapping = StatisticsHelper::Mapping;
using StatEvent = StatisticsHelper::StatEvent;
using StatParameter = StatEvent::StatParameter;
using StatParameters = StatEvent::StatParameters;

// Line style numbers of the shapes.
const Mapping& LineStyleMapping()
{
    // The keys are numbers in the text form ValueText gives them. A number without an entry is
    // reported as it stands.
    static const Mapping mapping{
        {"0", Event::VAL_SHAPE_LINE_STYLE_SOLID},   {"1", Event::VAL_SHAPE_LINE_STYLE_DASH},
        {"2", Event::VAL_SHAPE_LINE_STYLE_DOT},     {"3", Event::VAL_SHAPE_LINE_STYLE_DASHDOT},
        {"4", Event::VAL_SHAPE_LINE_STYLE_DASHDOTDOT},
    };
    return mapping;
}

// A shape's "Visible" reported as "DELETED".
const Mapping& InvertBoolMapping()
{
    // Visible "YES" becomes DELETED "NO" and the other way round. A value that is neither word
    // passes unchanged.
    static const Mapping mapping{{Event::VAL_YES, Event::VAL_NO}, {Event::VAL_NO, Event::VAL_YES}};
    return mapping;
}

// Unit numbers of the resize settings.
const Mapping& SizeUOMMapping()
{
    // The entries are not in numeric order: "2" stands for centimetres and "3" for inches. The
    // mapping serves two keys, UOM of the resizer settings and UNITS of the resize event.
    static const Mapping mapping{
        {"0", Event::VAL_RESIZE_UNITS_PIXELS}, {"1", Event::VAL_RESIZE_UNITS_PERCENTS},
        {"3", Event::VAL_RESIZE_UNITS_INCHES}, {"2", Event::VAL_RESIZE_UNITS_CM},
        {"4", Event::VAL_RESIZE_UNITS_MM},     {"5", Event::VAL_RESIZE_UNITS_POINTS},
    };
    return mapping;
}

const Mapping& InpaintBrushMapping()
{
    // Raw ids of the object removal tools. An id missing here is reported as it is, so a new tool
    // needs an entry to get a readable name.
    static const Mapping mapping{
        {"typePaintSelBrush", Event::VAL_TOOL_NAME_BRUSH},
        {"typePaintSelEraser", Event::VAL_TOOL_NAME_ERASER},
        {"typePaintSelLasso", Event::VAL_TOOL_NAME_LASSO},
        {"typePaintSelPolygon", Event::VAL_TOOL_NAME_POLIGONAL_LASSO},
        {"typePaintSelWand", Event::VAL_OBJECT_RM_TOOL_NAME_MAGIC_WAND},
        {"typePaintPaintClone", Event::VAL_OBJECT_RM_TOOL_NAME_STAMP},
    };
    return mapping;
}

const Mapping& RemoveBackgroundBrushMapping()
{
    // Foreground and background brushes get names of their own, while the eraser shares "ERASER"
    // with the other tool events.
    static const Mapping mapping{
        {"typePaintSelBrushForeground", Event::VAL_BACKGROUND_RM_TOOL_NAME_BRUSH_OBJECT},
        {"typePaintSelBrushBackground", Event::VAL_BACKGROUND_RM_TOOL_NAME_BRUSH_BG},
        {"typePaintSelEraserBackground", Event::VAL_TOOL_NAME_ERASER},
    };
    return mapping;
}

const Mapping& RetouchBrushMapping()
{
    // Two raw ids lead to "BRUSH", so this mapping cannot be turned back into ids.
    static const Mapping mapping{
        {"typePaintEffectBrush", Event::VAL_TOOL_NAME_BRUSH},
        {"typePaintEffectBlenderWithBrush", Event::VAL_TOOL_NAME_BRUSH},
        {"typePaintEffectBlenderWithErase", Event::VAL_TOOL_NAME_ERASER},
    };
    return mapping;
}

StatParameter Renamed(const std::string& name)
{
    // An empty mapping matches no value, so only the key changes and the value passes through.
    return StatParameter(Mapping(), name);
}

const StatParameters& ApplyPasteEventParameterList()
{
    // Applied after ProcessStatisticsParametersPasteApply, which has already folded the position
    // keys, turned the shadow offsets into SHADOW_ANGLE_CHANGE and erased the keys that are not
    // reported. The raw names here must therefore stay off its removal list, or their renames
    // would find nothing.
    static const StatParameters list{
        {"Shadow", Renamed(Event::KEY_PASTE_SHADOW)},
        {"ShadowColor", Renamed(Event::KEY_PASTE_SHADOW_COLOUR_CHANGE)},
        {"RoundingRadius", Renamed(Event::KEY_PASTE_ROUNDED_CORNERS)},
        {"ShadowIntensity", Renamed(Event::KEY_PASTE_SHADOW_BLUR_CHANGE)},
        {"OutlineThickness", Renamed(Event::KEY_PASTE_OUTLINE)},
        {"OutlineColor", Renamed(Event::KEY_PASTE_OUTLINE_COLOUR_CHANGE)},
    };
    return list;
}

const StatParameters& LineInfoEventParameterList()
{
    // Shared by the arrow, line, frame, highlighter and balloon rows. Flags added by the
    // preprocess, such as LOCATION_CHANGE, are not listed and pass under their own names. Reported
    // names have to differ within the list: Process adds them with emplace, so of two raw keys
    // with one reported name the second would be lost.
    static const StatParameters list{
        {"TextColor", Renamed(Event::KEY_SHAPE_COLOR_CHANGE)},
        {"OutlineColor", Renamed(Event::KEY_SHAPE_OUTLINE_COLOR_CHANGE)},
        {"Opacity", Renamed(Event::KEY_SHAPE_OPACITY_CHANGE)},
        {"Length", Renamed(Event::KEY_SHAPE_LENGTH_CHANGE)},
        {"OutlineThickness", Renamed(Event::KEY_SHAPE_OUTLINE_WIDTH_CHANGE)},
        {"Thickness", Renamed(Event::KEY_SHAPE_WIDTH_CHANGE)},
        {"Style", StatParameter(LineStyleMapping(), Event::KEY_SHAPE_LINE_STYLE)},
        {"Visible", StatParameter(InvertBoolMapping(), Event::KEY_SHAPE_DELETED)},
    };
    return list;
}

const StatParameters& TextInfoEventParameterList()
{
    // FontEffects needs no mapping because ProcessStatisticsParametersText has already turned its
    // number into style names. The outline width comes from OutlineSize here, while the line list
    // takes it from OutlineThickness.
    static const StatParameters list{
        {"TextColor", Renamed(Event::KEY_SHAPE_COLOR_CHANGE)},
        {"OutlineColor", Renamed(Event::KEY_SHAPE_OUTLINE_COLOR_CHANGE)},
        {"Opacity", Renamed(Event::KEY_SHAPE_OPACITY_CHANGE)},
        {"FontSize", Renamed(Event::KEY_SHAPE_TEXT_SIZE_CHANGE)},
        {"Font", Renamed(Event::KEY_SHAPE_TEXT_FONT)},
        {"FontEffects", Renamed(Event::KEY_SHAPE_TEXT_FONT_STYLE)},
        {"TextAlignment", Renamed(Event::KEY_SHAPE_TEXT_ALIGNMENT_CHANGE)},
        {"OutlineSize", Renamed(Event::KEY_SHAPE_OUTLINE_WIDTH_CHANGE)},
        {"BorderSize", Renamed(Event::KEY_SHAPE_TEXT_BORDER_SIZE_CHANGE)},
        {"BorderOpacity", Renamed(Event::KEY_SHAPE_TEXT_BORDER_OPACITY_CHANGE)},
        {"BackgroundOpacity", Renamed(Event::KEY_SHAPE_TEXT_BACKGROUND_OPACITY_CHANGE)},
        {"Visible", StatParameter(InvertBoolMapping(), Event::KEY_SHAPE_DELETED)},
    };
    return list;
}

// Defined with the others, though no event of the list below reports object removal's settings yet.
[[maybe_unused]] const StatParameters& ObjectRemoveEventParameterList()
{
    static const StatParameters list{{"effectInpaintLookupSize", Renamed(Event::KEY_OBJECT_RM_VARIATION)}};
    return list;
}

// A tool name reported through a mapping under its own key.
StatEvent ToolNameEvent(const Mapping& mapping)
{
    // The empty parameter name keeps the key TOOL_NAME and the empty event name keeps the event's
    // own name, so only the value changes: for retouching, typePaintEffectBlenderWithErase becomes
    // "ERASER".
    return StatEvent({}, {{Event::KEY_TOOL_NAME, StatParameter(mapping, "")}}, "", &StatEvent::Stub);
}

// Rows built here keep the name of the event, as the empty event name tells Process to leave it
// alone.
StatEvent ShapeEvent(const std::vector<std::string>& removed, const StatParameters& list,
                     StatEvent::Preprocess preprocess)
{
    return StatEvent(removed, list, "", std::move(preprocess));
}
}

// One map serves two kinds of lookup: parameters given as a map are looked up by event name, those
// taken from effect settings by class id. SettingsResizer::CLASS_ID is there for the second kind.
const std::map<std::string, StatEvent>& StatisticsHelper::GetStatEventList()
{
    using Shape = StatisticsShapeHelper;
    // A row gives the raw keys to remove, the renames and value mappings, an event name that is
    // empty when the name stays, and the preprocess step. The resizer row drops its size and mode
    // details and translates UOM, so "0" is reported as "pixels" under UOM. The highlighter row
    // removes OutlineColor although its list renames it, and removal wins because Process tests it
    // first. A new shape event needs a row here, otherwise its raw keys are reported.
    static const std::map<std::string, StatEvent> list{
        {Proc::SettingsResizer::CLASS_ID,
         StatEvent({Conf::IPreset::KEY_TYPE_ID, Conf::IFormatCodecVideo::TAG_ASPECTX,
                    Conf::IFormatCodecVideo::TAG_ASPECTY, "frameSize", "resizeMethod", "resizeMode", "scaleFactor"},
                   {{"UOM", StatParameter(SizeUOMMapping(), "")}}, "", &StatEvent::Stub)},
        {Event::NAME_RESIZE,
         StatEvent({}, {{Event::KEY_RESIZE_UNITS, StatParameter(SizeUOMMapping(), "")}}, "", &StatEvent::Stub)},
        {Event::NAME_OBJECT_RM_TOOL_APPLIED, ToolNameEvent(InpaintBrushMapping())},
        {Event::NAME_BACKGROUND_RM_TOOL_SELECTED, ToolNameEvent(RemoveBackgroundBrushMapping())},
        {Event::NAME_RETOUCH_TOOL_SELECTED, ToolNameEvent(RetouchBrushMapping())},
        {Event::NAME_PASTE_APPLIED,
         ShapeEvent({}, ApplyPasteEventParameterList(), &Shape::ProcessStatisticsParametersPasteApply)},
        {Event::NAME_SHAPE_ARROW_ADDED,
         ShapeEvent({}, LineInfoEventParameterList(), &Shape::ProcessStatisticsParametersLine)},
        {Event::NAME_SHAPE_LINE_ADDED,
         ShapeEvent({}, LineInfoEventParameterList(), &Shape::ProcessStatisticsParametersLine)},
        {Event::NAME_SHAPE_FRAME_ADDED,
         ShapeEvent({}, LineInfoEventParameterList(), &Shape::ProcessStatisticsParametersFrame)},
        {Event::NAME_SHAPE_HIGHLIGHTER_ADDED,
         ShapeEvent({"OutlineColor"}, LineInfoEventParameterList(), &Shape::ProcessStatisticsParametersFrame)},
        {Event::NAME_SHAPE_BALLOON_ADDED,
         ShapeEvent({}, LineInfoEventParameterList(), &Shape::ProcessStatisticsParametersBalloon)},
        {Event::NAME_SHAPE_TEXT_ADDED,
         ShapeEvent({}, TextInfoEventParameterList(), &Shape::ProcessStatisticsParametersText)},
    };
    return list;
}

const std::vector<std::string>& StatisticsHelper::GetFilteredEvents()
{
    // Full names, so the suffix has to be part of the entry: the second one reads
    // "EFFECT_CLICK_APPLIED". PrepareStatisticsParameters returns false for these names before it
    // touches the output map.
    static const std::vector<std::string> events{Proc::SettingsEffectRemoveBackground::CLASS_ID + Event::SUFFIX_APPLIED,
                                                 Event::NAME_EFFECT_CLICK + Event::SUFFIX_APPLIED};
    return events;
}

const std::vector<std::string>& StatisticsHelper::GetFilteredStatisticSettings()
{
    // Holds "BACKGROUND_RM_APPLIED". This list is separate from GetFilteredEvents, and
    // PrepareStatisticsParameters does not consult it, so adding a name here does not make that
    // method return false.
    static const std::vector<std::string> events{Event::NAME_BACKGROUND_RM + Event::SUFFIX_APPLIED};
    return events;
}

// Raw keys, compared by exact text. Process skips them for events and settings that have a row,
// and the settings overload of PrepareStatisticsParameters erases them when there is none.
const std::vector<std::string>& StatisticsHelper::GetFilteredParameters()
{
    // "Text" is the text the user typed: never reported.
    static const std::vector<std::string> keys{IEffectSettings::IMPL_NAME, IEffectSettings::HELPER_SETTINGS, "Text"};
    return keys;
}

const std::vector<std::string>& StatisticsHelper::GetFilteredPaintTool()
{
    // CheckPaintTool returns false for the ids in this list and true for others.
    static const std::vector<std::string> tools{"typePaintEffectsPackage"};
    return tools;
}
}
