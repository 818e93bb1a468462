/*
 * Fills the process-wide tool tables: a registration is checked against the mode map first, then
 * stored there and, on request, in the cached set.
 */
#include <Korvel/VovudEro/IPaintToolsRegistrator.h>

#include <Korvel/Exception.h>

#include <stdexcept>
#include <utility>

namespace Korvel::VovudEro
{
// Both containers are constructed during static initialization, so a static initializer in another
// source file must not register tools.
std::map<std::string, IPaintToolsRegistrator::PaintMode> IPaintToolsRegistrator::s_paintModes;
std::set<std::string> IPaintToolsRegistrator::s_cachedPaintModes;

IPaintToolsRegistrator::PaintMode::PaintMode(PhotoCore::IToolsId::Value toolId, ToolFactory toolFactory,
                                             SettingsFactory settingsFactory,
                                             PhotoCore::StatisticSettings statistics)
    : toolId(toolId)
    , toolFactory(std::move(toolFactory))
    , settingsFactory(std::move(settingsFactory))
    , statistics(std::move(statistics))
{
}

void IPaintToolsRegistrator::RegisterPaintTool(const std::string& name, const PaintMode& mode, bool cached)
{
    if (s_paintModes.count(name) != 0)
    {
        boost::throw_exception(Korvel::AddStack(std::logic_error("Paint tool with name " + name
                                                                 + " has been already registered! Paint tool "
                                                                   "names must be unique.")),
                               BOOST_CURRENT_LOCATION);
    }
    // The map is filled before the set, so a cached name has its mode even if the insertion below
    // throws.
    s_paintModes.emplace(name, mode);
    if (cached)
    {
        s_cachedPaintModes.insert(name);
    }
}
}
