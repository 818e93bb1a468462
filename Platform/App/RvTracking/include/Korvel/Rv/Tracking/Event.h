#pragma once

#include <map>
#include <string>

namespace Korvel::Rv::Tracking
{
// One usage event: a name and its properties, ordered by key.
class Event
{
public:
    Event(std::string name, std::map<std::string, std::string> parameters);

    const std::string& GetName() const;
    const std::map<std::string, std::string>& GetParameters() const;
    // Sets a property, replacing one with the same key.
    void SetParameter(const std::string& key, const std::string& value);

private:
    std::string m_name;
    std::map<std::string, std::string> m_parameters;
};
}
