#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/CapturePreset/IStorage.h"

namespace Korvel::Rv::CapturePreset
{
// Presets by id in byte-wise id order. The first preset added under an id stays and an empty
// pointer is ignored; observers hear of additions and removals after the map changed. The map
// itself is not guarded: GUI thread only.
class Storage : public IStorage
{
public:
    Storage();
    ~Storage() override;
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    void RegisterEventHandler(IStorageObserver* observer) override;
    void UnregisterEventHandler(IStorageObserver* observer) override;
    void Add(const std::shared_ptr<IPreset>& preset) override;
    void Remove(const std::string& id) override;
    std::list<std::string> GetListId() const override;
    bool Exists(const std::string& id) const override;
    std::shared_ptr<IPreset> Get(const std::string& id) const override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
