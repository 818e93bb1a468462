#pragma once

#include "Korvel/Core/EventPublisher.h"

#include <string>

namespace Korvel::Rv::CapturePreset
{
class IPresetObserver
{
public:
    virtual ~IPresetObserver();
    // Something a display of the preset depends on (availability, texts) may have changed.
    virtual void OnPresetChanged() = 0;
};

// A way of starting a recording or a screenshot. Its id is the type, "-" and its own id.
class IPreset : public Korvel::Core::EventPublisher<IPresetObserver>
{
public:
    void RegisterEventHandler(IPresetObserver* observer) override = 0;
    void UnregisterEventHandler(IPresetObserver* observer) override = 0;
    ~IPreset() override;

    virtual std::string GetType() const = 0;
    virtual std::string GetId() const = 0;
    // A text by string id; empty when the preset has none.
    virtual std::string GetString(const std::string& stringId) const = 0;
    virtual bool IsAvailable() const = 0;
    virtual void Activate() const = 0;
};
}
