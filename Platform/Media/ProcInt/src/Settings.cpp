/*
 * Supplies the default bodies of the optional Settings operations, which throw and name the
 * concrete class through the virtual GetClassId().
 */
#include <Korvel/Proc/Settings.h>
#include <Korvel/Proc/SettingsException.h>

#include <boost/throw_exception.hpp>

#include <stdexcept>

namespace Korvel::Proc
{
Settings::~Settings() = default;

bool Settings::IsEqualTo(const Settings& other) const
{
    boost::throw_exception(
        Korvel::AddStack(std::logic_error("Not implemented comparison for settings CLASS_ID=" + GetClassId())),
        BOOST_CURRENT_LOCATION);
}

void Settings::Deserialize(const std::string& text)
{
    // Unlike the std::logic_error of IsEqualTo, this one can be caught as a ProcException.
    boost::throw_exception(
        Korvel::AddStack(SettingsException("Not implemented fill from string for settings CLASS_ID=" + GetClassId())),
        BOOST_CURRENT_LOCATION);
}
}
