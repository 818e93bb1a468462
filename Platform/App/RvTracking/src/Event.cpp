/*
 * Keeps name and properties by value, so changing a copied event leaves its source alone; the
 * getters' references last only as long as the event.
 */
#include "Korvel/Rv/Tracking/Event.h"

namespace Korvel::Rv::Tracking
{
Event::Event(std::string name, std::map<std::string, std::string> parameters)
    : m_name(std::move(name))
    , m_parameters(std::move(parameters))
{
}

const std::string& Event::GetName() const
{
    return m_name;
}

const std::map<std::string, std::string>& Event::GetParameters() const
{
    return m_parameters;
}

void Event::SetParameter(const std::string& key, const std::string& value)
{
    m_parameters[key] = value;
}
}
