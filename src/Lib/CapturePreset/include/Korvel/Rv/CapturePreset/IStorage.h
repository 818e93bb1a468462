#pragma once

#include "Korvel/Core/EventPublisher.h"
#include "Korvel/Rv/CapturePreset/IPreset.h"

#include <list>
#include <memory>
#include <string>

namespace Korvel::Rv::CapturePreset
{
class IStorageObserver
{
public:
    virtual ~IStorageObserver();
    virtual void OnPresetAdded(const std::shared_ptr<const IPreset>& preset) = 0;
    virtual void OnPresetRemoved(const std::shared_ptr<const IPreset>& preset) = 0;
};

// The shared registry of presets by id. Modules add theirs while the runner configures them.
class IStorage : public Korvel::Core::EventPublisher<IStorageObserver>
{
public:
    void RegisterEventHandler(IStorageObserver* observer) override = 0;
    void UnregisterEventHandler(IStorageObserver* observer) override = 0;
    ~IStorage() override;

    virtual void Add(const std::shared_ptr<IPreset>& preset) = 0;
    virtual void Remove(const std::string& id) = 0;
    virtual std::list<std::string> GetListId() const = 0;
    virtual bool Exists(const std::string& id) const = 0;
    // Null when the storage holds no preset with this id.
    virtual std::shared_ptr<IPreset> Get(const std::string& id) const = 0;
};
}
