/*
 * Rewrites the raw parameters of one event by one table row. Process lets the row's preprocess
 * edit the map, drops removed and filtered keys, then renames keys and translates values, and
 * replaces the caller's map at the end.
 */
#include <Korvel/PhotoCore/StatisticsHelper.h>

#include <algorithm>

namespace Korvel::PhotoCore::Helpers
{
namespace
{
bool Lists(const std::vector<std::string>& list, const std::string& key)
{
    return std::find(list.begin(), list.end(), key) != list.end();
}
}

StatisticsHelper::StatEvent::StatParameter::StatParameter(const Mapping& mapping, const std::string& name)
    : mapping(mapping), name(name)
{
}

StatisticsHelper::StatEvent::StatEvent(const std::vector<std::string>& removedParameters,
                                       const StatParameters& parameters, const std::string& eventName,
                                       Preprocess preprocess)
    : removedParameters(removedParameters), parameters(parameters), eventName(eventName),
      preprocess(std::move(preprocess))
{
}

void StatisticsHelper::StatEvent::Stub(Parameters&) {}

void StatisticsHelper::StatEvent::Process(std::string& name, Parameters& raw) const
{
    // Has to run first, since the steps below work on the keys it adds or erases. It is called
    // unconditionally, so a row with nothing to prepare passes Stub.
    preprocess(raw);
    const auto& filtered = GetFilteredParameters();
    Parameters reported;
    for (const auto& [key, value] : raw)
    {
        // Tested before the renames, so both lists hold raw keys, and a removed key stays out even
        // if the row would rename it.
        if (Lists(removedParameters, key) || Lists(filtered, key))
            continue;
        const auto listed = parameters.find(key);
        if (listed == parameters.end())
        {
            reported.emplace(key, value);
            continue;
        }
        const StatParameter& parameter = listed->second;
        const auto mapped = parameter.mapping.find(value);
        // With the line style mapping, Style "3" becomes LINE_STYLE "DASH-DOT", while an unmapped
        // "9" keeps its value.
        reported.emplace(parameter.name.empty() ? key : parameter.name,
                         mapped == parameter.mapping.end() ? value : mapped->second);
    }
    if (!eventName.empty())
        name = eventName;
    raw = std::move(reported);
}
}
