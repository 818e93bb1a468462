/*
 * Builds a settings key from a prefix, an underscore and two names; an empty prefix drops the
 * underscore.
 */
#include <Korvel/PhotoUtil/Settings.h>

namespace Korvel::PhotoUtil::Settings
{
std::string Name(const std::string& first, const std::string& second, const std::string& prefix)
{
    std::string name = prefix;
    if (!prefix.empty())
        name += "_";
    return name + first + second;
}

} // namespace Korvel::PhotoUtil::Settings
