#pragma once

#include "Korvel/Core/EventHandlerList.h"
#include "Korvel/Rv/CapturePreset/IStorage.h"

#include <map>
#include <memory>
#include <string>

namespace Korvel::Rv
{
// The runner's capture preset storage: presets by id in byte-wise id order. The first preset
// added under an id stays; observers hear of additions and removals after the map changed.
class PresetStorage : public CapturePreset::IStorage
{
public:
    PresetStorage();
    ~PresetStorage() override;

    void RegisterEventHandler(CapturePreset::IStorageObserver* observer) override;
    void UnregisterEventHandler(CapturePreset::IStorageObserver* observer) override;
    void Add(const std::shared_ptr<CapturePreset::IPreset>& preset) override;
    void Remove(const std::string& id) override;
    std::list<std::string> GetListId() const override;
    bool Exists(const std::string& id) const override;
    std::shared_ptr<CapturePreset::IPreset> Get(const std::string& id) const override;

private:
    std::map<std::string, std::shared_ptr<CapturePreset::IPreset>> m_presets;
    Korvel::Core::EventHandlerList<CapturePreset::IStorageObserver, Korvel::Core::SyncExecutePolicy> m_observers;
};
}
