/*
 * Holds an event name with its settings as text; a bool becomes YES or NO, and a repeated key
 * overwrites the earlier value.
 */
#include <Korvel/PhotoCore/StatisticSettings.h>

namespace Korvel::PhotoCore
{
StatisticSettings::StatisticSettings(std::string name, Settings settings)
    : name(std::move(name)), settings(std::move(settings))
{
}

void StatisticSettings::AddSetting(const std::string& key, bool value)
{
    settings[key] = value ? "YES" : "NO";
}

void StatisticSettings::AddSetting(const std::string& key, const std::string& value)
{
    settings[key] = value;
}
}
