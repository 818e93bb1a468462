/*
 * Keeps the tool list fixed from construction on; GetItems returns a reference valid while the
 * plug-in lives.
 */
#include <Korvel/VovudEro/IPhotoPlugin.h>

#include <utility>

namespace Korvel::VovudEro
{
IPhotoPlugin::IPhotoPlugin(std::vector<PhotoPluginItem> items)
    : m_items(std::move(items))
{
}

IPhotoPlugin::~IPhotoPlugin() = default;

const std::vector<PhotoPluginItem>& IPhotoPlugin::GetItems() const
{
    return m_items;
}
}
