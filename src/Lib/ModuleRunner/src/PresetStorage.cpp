/*
 * Keeps presets in a map keyed by their own id and tells observers about changes. Add and Remove
 * update the map first and notify last, so an observer that calls back into the storage finds the
 * new state; calls that change nothing notify nobody.
 */
#include "PresetStorage.h"

namespace Korvel::Rv
{
PresetStorage::PresetStorage() = default;
PresetStorage::~PresetStorage() = default;

void PresetStorage::RegisterEventHandler(CapturePreset::IStorageObserver* observer)
{
    m_observers.RegisterEventHandler(observer);
}

void PresetStorage::UnregisterEventHandler(CapturePreset::IStorageObserver* observer)
{
    m_observers.UnregisterEventHandler(observer);
}

void PresetStorage::Add(const std::shared_ptr<CapturePreset::IPreset>& preset)
{
    if (!preset)
        return;
    const std::string id = preset->GetId();
    // emplace does not overwrite: a second preset with a known id is dropped, and the observers
    // are not told.
    if (!m_presets.emplace(id, preset).second)
        return;
    const std::shared_ptr<const CapturePreset::IPreset> added = preset;
    m_observers.PerformAll(&CapturePreset::IStorageObserver::OnPresetAdded, added);
}

void PresetStorage::Remove(const std::string& id)
{
    if (!Exists(id))
        return;
    // This shared pointer keeps the preset alive through the erase, so the observers still get a
    // valid object.
    const std::shared_ptr<const CapturePreset::IPreset> removed = Get(id);
    m_presets.erase(id);
    m_observers.PerformAll(&CapturePreset::IStorageObserver::OnPresetRemoved, removed);
}

std::list<std::string> PresetStorage::GetListId() const
{
    std::list<std::string> ids;
    for (const auto& entry : m_presets)
        ids.push_back(entry.first);
    return ids;
}

bool PresetStorage::Exists(const std::string& id) const
{
    return m_presets.count(id) != 0;
}

std::shared_ptr<CapturePreset::IPreset> PresetStorage::Get(const std::string& id) const
{
    const auto found = m_presets.find(id);
    return found == m_presets.end() ? nullptr : found->second;
}
}
