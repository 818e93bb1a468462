/*
 * Turns what the engine holds into string parameters for statistics. For a shape, its current and
 * first states are serialized to property trees and compared key by key; for a save, shape counts,
 * the change flag and step names become YES or NO. Both results go through
 * `StatisticsHelper::PrepareStatisticsParameters` before they reach the caller, while error
 * parameters and `TrackOnce` bypass it. The tracker keeps references and no results, so every call
 * reads the engine afresh.
 */
#include <Korvel/PhotoCore/PhotoCoreTracker.h>

#include <Korvel/PhotoCore/StatisticsHelper.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <Korvel/Core/Property.h>
#include <Korvel/Exception.h>
#include <Korvel/Proc/SettingsEffectCrop.h>

#include <glog/logging.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace Korvel::PhotoCore
{
namespace
{
using Event = IStatisticsEventHandler;
using TrackerParams = IPhotoCoreTracker::Params;
using Helpers::StatisticsHelper;

// The kinds whose shapes are reported one event each.
constexpr ShapeType kReportedShapes = ShapeType(SHAPE_TYPE_TEXT | SHAPE_TYPE_LINE | SHAPE_TYPE_ARROW |
                                                SHAPE_TYPE_RECTANGLE | SHAPE_TYPE_ELLIPSE | SHAPE_TYPE_MARKER |
                                                SHAPE_TYPE_SHAPED_ARROW | SHAPE_TYPE_BALLOON);

// Bookkeeping of the shape store and the typed text: never compared, never reported.
const std::array<const char*, 13> kRemovedShapeKeys{"ToolName",      "PreserveToolId", "PresetID",   "Index",
                                                    "Saved",         "ZValue",         "ChangeType", "ArrowTypeHead",
                                                    "ArrowTypeTail", "BorderColor",    "BackgroundColor",
                                                    "Radius",        "Text"};

// Reported with their value rather than whether they changed.
const std::array<const char*, 4> kPassThroughShapeKeys{"Style", "Font", "FontEffects", "Shadow"};

template <std::size_t Count>
bool IsShapeKeyIn(const std::array<const char*, Count>& list, const std::string& key)
{
    // A `const char*` compared with a `std::string` compares characters, not addresses.
    return std::find(list.begin(), list.end(), key) != list.end();
}

// The event of a shape kind; the first kind the shape has wins. Foreground and lasso shapes
// have none.
const std::vector<std::pair<ShapeType, const std::string*>>& ShapeEventNames()
{
    // The pixmap entry has no counterpart in `kReportedShapes`: a pasted picture gets a name when
    // `GetShapeStatParams` is asked about it directly, but `GetShapesStatEvents` doesn't list it.
    static const std::vector<std::pair<ShapeType, const std::string*>> names{
        {SHAPE_TYPE_ARROW, &Event::NAME_SHAPE_ARROW_ADDED},
        {SHAPE_TYPE_BALLOON, &Event::NAME_SHAPE_BALLOON_ADDED},
        {SHAPE_TYPE_ELLIPSE, &Event::NAME_SHAPE_FRAME_ADDED},
        {SHAPE_TYPE_LINE, &Event::NAME_SHAPE_LINE_ADDED},
        {SHAPE_TYPE_RECTANGLE, &Event::NAME_SHAPE_FRAME_ADDED},
        {SHAPE_TYPE_MARKER, &Event::NAME_SHAPE_HIGHLIGHTER_ADDED},
        {SHAPE_TYPE_SHAPED_ARROW, &Event::NAME_SHAPE_ARROW_ADDED},
        {SHAPE_TYPE_PIXMAP, &Event::NAME_PASTE_APPLIED},
        {SHAPE_TYPE_TEXT, &Event::NAME_SHAPE_TEXT_ADDED},
    };
    return names;
}

std::string ShapeEventName(ShapeType type)
{
    // The table order decides for a type with several bits: SHAPE_TYPE_ARROW | SHAPE_TYPE_LINE
    // gives the arrow event, as the arrow entry comes first.
    for (const auto& [kind, name] : ShapeEventNames())
        if ((type & kind) != 0)
            return *name;
    return std::string();
}

// The file-saved keys telling whether a visible shape of the kind is on the picture.
const std::vector<std::pair<ShapeType, const std::string*>>& SavedShapeFlags()
{
    // An ellipse shares its event name with the rectangle but has no entry here, so a picture with
    // just an ellipse has "ADDED_FRAMES" at "NO".
    static const std::vector<std::pair<ShapeType, const std::string*>> flags{
        {SHAPE_TYPE_ARROW, &Event::KEY_SAVING_IMAGE_ADDED_ARROWS},
        {SHAPE_TYPE_LINE, &Event::KEY_SAVING_IMAGE_ADDED_LINES},
        {SHAPE_TYPE_RECTANGLE, &Event::KEY_SAVING_IMAGE_ADDED_FRAMES},
        {SHAPE_TYPE_MARKER, &Event::KEY_SAVING_IMAGE_ADDED_HIGHLIGHTERS},
        {SHAPE_TYPE_TEXT, &Event::KEY_SAVING_IMAGE_ADDED_TEXTS},
    };
    return flags;
}

// The file-saved keys telling whether a step of that statistic event name was made.
const std::vector<std::pair<const std::string*, const std::string*>>& SavedStepFlags()
{
    static const std::vector<std::pair<const std::string*, const std::string*>> flags{
        {&Proc::SettingsEffectCrop::CLASS_ID, &Event::KEY_SAVING_IMAGE_CROPPED},
        {&Event::NAME_COPYPASTE_APPLIED, &Event::KEY_SAVING_IMAGE_ACT_AFTER_SELECT},
    };
    return flags;
}

const std::string& YesNo(bool yes)
{
    return yes ? Event::VAL_YES : Event::VAL_NO;
}

Core::Property Serialized(const ShapeInfo& shape)
{
    Core::Property tree{std::string()};
    shape.Serialize(PhotoUtil::SerializerProperty::Create(tree));
    return tree;
}

// The attributes of a nested object: the serializer keeps them in its "data" child, beside the
// object's class id.
const Core::Property& Attributes(const Core::Property& node)
{
    // Both children must be present for a node to count as a nested object; any other node is
    // returned itself. The result refers into the tree of `node` and is valid as long as that tree
    // is.
    const auto data = node.FindChild("data");
    return node.ChildExists("name") && data != node.end() ? *data : node;
}

// Per child of the current state: the value of a pass-through key, else whether it differs
// from the same child of the first state; sub-trees are compared child by child, and children
// the first state lacks are left out. An inserted key is never overwritten.
void FillParams(const Core::Property& currentNode, const Core::Property& firstNode, TrackerParams& params)
{
    // Both sides are unwrapped, so a nested object is compared by its attributes and its class id
    // stays out of the parameters. Nested keys land in the same flat map as the outer ones: a
    // scale whose ScaleX went from 1 to 2 adds "ScaleX" = "YES" at the top level. When two
    // sub-trees share a key, the one met first is kept.
    const Core::Property& current = Attributes(currentNode);
    const Core::Property& first = Attributes(firstNode);
    for (const Core::Property& child : current)
    {
        const std::string& key = child.GetName();
        // Tested before the lookup in the first state, so these values are reported even when that
        // state lacks the key. A sub-tree under such a key is not a value and is compared like any
        // other.
        if (child.IsValue() && IsShapeKeyIn(kPassThroughShapeKeys, key))
        {
            params.emplace(key, StatisticsHelper::ValueText(child));
            continue;
        }
        const auto before = first.FindChild(key);
        if (before == first.end())
            continue;
        if (!child.IsValue())
        {
            FillParams(child, *before, params);
            continue;
        }
        params.emplace(key, YesNo(child != *before));
    }
}

// Rethrows the exception being handled to find its type, so it must be called from inside a catch
// block; with no active exception, `throw;` ends the program.
std::string FailureMessage()
{
    static const std::string unknown = "unknown error";
    try
    {
        throw;
    }
    catch (const Korvel::Exception& e)
    {
        const std::string description = GetDescription(e);
        return description.empty() ? unknown : description;
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    catch (...)
    {
        return unknown;
    }
}
}

PhotoCoreTracker::PhotoCoreTracker(const IPhotoCoreDrawer& engine, const IPhotoCoreVideoInfoProvider& frames,
                                   const SettingsSave& saveSettings, const StatisticsHandlerList& handlers)
    : m_engine(engine), m_frames(frames), m_saveSettings(saveSettings), m_handlers(handlers)
{
}

std::string PhotoCoreTracker::GetShapeStatParams(const ShapeInfo& shape, Params& params) const
{
    std::string name = ShapeEventName(shape->GetShapeType());
    // Leaves before the engine is read or `params` is touched.
    if (name.empty())
        return name;

    const Index item = static_cast<Index>(shape->GetIndex());
    // Of the argument, just the type, the index and nothing else is used. Both states come from
    // the engine by that index, NO_INDEX asking for the current one and 0 for the first, so an
    // older copy of a shape still yields its latest state.
    Core::Property current = Serialized(m_engine.GetShapeItemInfo(item, NO_INDEX));
    const Core::Property first = Serialized(m_engine.GetShapeItemInfo(item, 0));

    Params raw;
    // Read before the loop below, which removes "PresetID" from the tree. Being inserted first, it
    // also can't be replaced by `FillParams`.
    const auto preset = current.FindChild("PresetID");
    if (preset != current.end() && preset->GetType() == Core::Property::Type::String && !preset->GetString().empty())
        raw.emplace(Event::KEY_SHAPE_PRESET_ID, preset->GetString());
    // The inner loop repeats until `RemoveChild` finds nothing more under the key. Pruning
    // `current` is enough, because `FillParams` walks its children and merely looks them up in
    // `first`.
    for (const char* key : kRemovedShapeKeys)
        while (current.RemoveChild(key))
            ;
    FillParams(current, first, raw);
    StatisticsHelper::PrepareStatisticsParameters(name, raw, params);
    return name;
}

void PhotoCoreTracker::GetShapesStatEvents(std::vector<StatEvent>& events)
{
    const std::vector<ShapeInfo> shapes = m_engine.GetShapeItems(kReportedShapes);
    // The position counts reported shapes, not places in the store: with a pasted picture stored
    // first and an arrow second, the arrow is "shape_0". If a shape throws, the events of the
    // shapes before it stay in the list.
    for (std::size_t position = 0; position < shapes.size(); ++position)
    {
        Params params;
        const std::string name = GetShapeStatParams(shapes[position], params);
        if (name.empty())
            continue;
        const std::string id = "shape_" + std::to_string(position);
        // Id and name must both match, so a list carried over to another picture gains an element
        // when "shape_0" is now a different kind. Elements without a match are left alone.
        auto event = std::find_if(events.begin(), events.end(),
                                  [&](const StatEvent& e) { return e.id == id && e.name == name; });
        if (event == events.end())
            event = events.insert(events.end(), StatEvent(id, name, {}));
        // Replaces the whole map, so no parameter of an earlier call lingers.
        event->params = std::move(params);
    }
}

void PhotoCoreTracker::FillSaveStatParams(Params& params)
{
    Params raw;
    for (const auto& [kind, key] : SavedShapeFlags())
        raw.emplace(*key, YesNo(m_engine.GetShapeActiveItemCount(kind) > 0));
    raw.emplace(Event::KEY_SAVING_IMAGE_ADDED_EDITED, YesNo(m_engine.HasChange()));

    std::vector<std::string> stepNames;
    const Index current = m_engine.GetCurrentIndex();
    // Step 0 is read even when there is no current index; with a current index of 2, steps 0, 1
    // and 2 are read. Steps beyond it, such as undone ones, don't count.
    for (Index step = 0; step == 0 || (current != NO_INDEX && step <= current); ++step)
    {
        const std::string& name = m_engine.GetSettings(step).effects.statisticSettings.name;
        if (!name.empty())
            stepNames.push_back(name);
    }
    for (const auto& [name, key] : SavedStepFlags())
        raw.emplace(*key, YesNo(std::find(stepNames.begin(), stepNames.end(), *name) != stepNames.end()));

    std::string name = Event::NAME_SAVING_IMAGE;
    Params prepared;
    StatisticsHelper::PrepareStatisticsParameters(name, raw, prepared);
    // `insert` skips keys already present, so the caller's values win over the prepared ones.
    params.insert(prepared.begin(), prepared.end());
}

IPhotoCoreTracker::Params PhotoCoreTracker::GetProgramErrorParams() const
{
    Params params;
    try
    {
        // Stored before the frame information is requested, so the file name survives a failure
        // there. Width and height are written after that call has returned, and a failing call
        // leaves out both.
        params[Event::KEY_FILE_NAME] = m_saveSettings.fileName;
        const Conf::FrameInfo info = m_frames.GetVideoInfo(NO_INDEX);
        params[Event::KEY_WIDTH] = std::to_string(info.width);
        params[Event::KEY_HEIGHT] = std::to_string(info.height);
    }
    catch (...)
    {
        const std::string message = FailureMessage();
        LOG(WARNING) << "Cannot get error parameters: " << message;
        params[Event::KEY_ERROR] = message;
    }
    return params;
}

void PhotoCoreTracker::TrackOnce(const std::string& name, const Params& params)
{
    // Name and parameters go to the handlers as given.
    m_handlers.PerformAll(&IStatisticsEventHandler::TrackOnce, name, params);
}
}
