#pragma once

#include <list>
#include <map>
#include <string>

namespace Korvel::PhotoCore
{
// The parameters of one usage-statistics event that an effect list or a painter carries.
class StatisticSettings
{
public:
    using Settings = std::map<std::string, std::string>;

    explicit StatisticSettings(std::string name = {}, Settings settings = {});
    StatisticSettings(const StatisticSettings&) = default;
    StatisticSettings& operator=(const StatisticSettings&) = default;
    virtual ~StatisticSettings() = default;

    // Sets the key to "YES" or "NO".
    void AddSetting(const std::string& key, bool value);
    void AddSetting(const std::string& key, const std::string& value);
    // Keeps a text literal away from the bool overload.
    void AddSetting(const std::string& key, const char* value) { AddSetting(key, std::string(value)); }

    std::string name;
    std::string secondText;
    Settings settings;
    bool flag = false;
    std::list<std::string> texts;
};
}
