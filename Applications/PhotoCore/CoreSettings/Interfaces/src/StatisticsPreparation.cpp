// Turning the raw parameters of a usage event, given as a map or as the settings of an effect,
// into the reported ones.

#include <Korvel/PhotoCore/IEffectSettings.h>
#include <Korvel/PhotoCore/IStatisticsEventHandler.h>
#include <Korvel/PhotoCore/StatisticsHelper.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <Korvel/Core/Property.h>
#include <Korvel/Core/Ratio.h>

#include <algorithm>
#include <locale>
#include <sstream>

namespace Korvel::PhotoCore::Helpers
{
namespace
{
bool IsListedIn(const std::vector<std::string>& list, const std::string& key)
{
    return std::find(list.begin(), list.end(), key) != list.end();
}

// Compares the full event name, suffix included.
bool IsFiltered(const std::string& name)
{
    return IsListedIn(StatisticsHelper::GetFilteredEvents(), name);
}
}

// False marks a filtered event and leaves name and out untouched. A name without a table row gets
// a plain copy of its parameters.
bool StatisticsHelper::PrepareStatisticsParameters(std::string& name, const Parameters& in, Parameters& out)
{
    if (IsFiltered(name))
        return false;
    // One map may serve as input and output; it is then rewritten in place.
    if (&in != &out)
        out = in;
    const auto& list = GetStatEventList();
    const auto entry = list.find(name);
    if (entry != list.end())
        entry->second.Process(name, out);
    return true;
}

// The filter goes by the event name, but the row is found by the class id of the settings, which
// must not be null. Entries already in out stay, win over serialized ones with the same key, and
// are rewritten along with them.
bool StatisticsHelper::PrepareStatisticsParameters(std::string& name,
                                                   const boost::intrusive_ptr<const IEffectSettings>& settings,
                                                   Parameters& out)
{
    if (IsFiltered(name))
        return false;
    Core::Property tree{std::string()};
    settings->Serialize(PhotoUtil::SerializerProperty::Create(tree));
    PrepareStatisticsParameters(tree, out);
    const auto& list = GetStatEventList();
    const auto entry = list.find(settings->GetClassId());
    if (entry != list.end())
    {
        entry->second.Process(name, out);
        return true;
    }
    // Process drops these keys itself, so this loop serves settings that have no row.
    for (const std::string& key : GetFilteredParameters())
        out.erase(key);
    return true;
}

void StatisticsHelper::PrepareStatisticsParameters(const Core::Property& tree, Parameters& out)
{
    for (const Core::Property& child : tree)
    {
        // Nested nodes are not entered: they give an empty text and are skipped, just like empty
        // strings.
        std::string value = ValueText(child);
        if (!value.empty())
            out.emplace(child.GetName(), std::move(value));
    }
}

std::string StatisticsHelper::ValueText(const Core::Property& node)
{
    switch (node.GetType())
    {
    case Core::Property::Type::Bool:
        return node.GetBool() ? IStatisticsEventHandler::VAL_YES : IStatisticsEventHandler::VAL_NO;
    case Core::Property::Type::Int64:
        return std::to_string(node.GetInt64());
    case Core::Property::Type::Double: {
        std::ostringstream text;
        // The classic locale keeps a dot as the decimal sign and adds no digit grouping, whatever
        // the global locale. The default precision rounds to six significant digits, so 0.1234567
        // gives "0.123457".
        text.imbue(std::locale::classic());
        text << node.GetDouble();
        return text.str();
    }
    case Core::Property::Type::String:
        return node.GetString();
    case Core::Property::Type::Rational:
        return Core::StringFromRatio(node.GetRational());
    case Core::Property::Type::Node:
        break;
    }
    return std::string();
}

// True for a tool that is not on the filtered list, so an unknown id passes.
bool StatisticsHelper::CheckPaintTool(const std::string& painterClassId)
{
    return !IsListedIn(GetFilteredPaintTool(), painterClassId);
}
}
