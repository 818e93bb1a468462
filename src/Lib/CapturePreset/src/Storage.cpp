/*
 * Keeps presets in a map under the id they had when added, and tells observers of each actual
 * change. Add and Remove alter the map first and notify afterwards, so an observer that queries
 * the storage sees the new state. A preset whose id changes later is still found and removed only
 * under its old key.
 */
#include "Korvel/Rv/CapturePreset/Storage.h"

#include "Korvel/Core/EventHandlerList.h"

#include <map>

namespace Korvel::Rv::CapturePreset
{
struct Storage::Impl
{
    // Keyed by the id each preset reported when it was added.
    std::map<std::string, std::shared_ptr<IPreset>> presets;
    Korvel::Core::EventHandlerList<IStorageObserver, Korvel::Core::SyncExecutePolicy> observers;
};

Storage::Storage()
    : m_impl(new Impl)
{
}

Storage::~Storage() = default;

void Storage::RegisterEventHandler(IStorageObserver* observer)
{
    m_impl->observers.RegisterEventHandler(observer);
}

void Storage::UnregisterEventHandler(IStorageObserver* observer)
{
    m_impl->observers.UnregisterEventHandler(observer);
}

void Storage::Add(const std::shared_ptr<IPreset>& preset)
{
    // An empty pointer has no id to be stored under.
    if (!preset)
        return;
    // The id is read once, here. When the key is taken, emplace leaves the existing preset in
    // place and reports false, so no addition is announced.
    if (!m_impl->presets.emplace(preset->GetId(), preset).second)
        return;
    const std::shared_ptr<const IPreset> added = preset;
    m_impl->observers.PerformAll(&IStorageObserver::OnPresetAdded, added);
}

void Storage::Remove(const std::string& id)
{
    // An unknown id ends here, so observers never receive a null preset.
    if (m_impl->presets.count(id) == 0)
        return;
    // Held here, so the preset outlives the notification.
    const std::shared_ptr<const IPreset> removed = Get(id);
    m_impl->presets.erase(id);
    m_impl->observers.PerformAll(&IStorageObserver::OnPresetRemoved, removed);
}

std::list<std::string> Storage::GetListId() const
{
    // A copy of the keys, so callers may add or remove presets while walking the list.
    std::list<std::string> ids;
    for (const auto& entry : m_impl->presets)
        ids.push_back(entry.first);
    return ids;
}

bool Storage::Exists(const std::string& id) const
{
    return m_impl->presets.count(id) != 0;
}

std::shared_ptr<IPreset> Storage::Get(const std::string& id) const
{
    if (!Exists(id))
        return nullptr;
    // The check above guarantees that find does not return end().
    return m_impl->presets.find(id)->second;
}
}
