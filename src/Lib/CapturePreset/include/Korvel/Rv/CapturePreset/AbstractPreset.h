#pragma once

#include "Korvel/Core/EventHandlerList.h"
#include "Korvel/Rv/CapturePreset/IPreset.h"

#include <functional>
#include <map>
#include <string>

namespace Korvel::Rv::CapturePreset
{
// Text producers by string id; a producer runs each time its text is asked for, so a
// translated text follows the current language.
using PresetTexts = std::map<std::string, std::function<std::string()>>;

// Base of concrete presets: the id is the type, "-" and the own id; texts come from producers;
// always available. Subclasses give the type and the activation, and call NotifyChanged
// whenever their availability or texts change.
class AbstractPreset : public IPreset
{
public:
    AbstractPreset(const std::string& id, const PresetTexts& texts);
    ~AbstractPreset() override;

    void RegisterEventHandler(IPresetObserver* observer) override;
    void UnregisterEventHandler(IPresetObserver* observer) override;
    std::string GetId() const override;
    std::string GetString(const std::string& stringId) const override;
    bool IsAvailable() const override;

    // Replaces the own id; nobody is told, and a storage that holds the preset keeps its key.
    void SetId(const std::string& id);
    void NotifyChanged();

private:
    std::string m_ownId;
    PresetTexts m_texts;
    Korvel::Core::EventHandlerList<IPresetObserver, Korvel::Core::SyncExecutePolicy> m_observers;
};
}
