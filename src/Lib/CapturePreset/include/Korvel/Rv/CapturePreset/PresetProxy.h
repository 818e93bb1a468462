#pragma once

#include "Korvel/Core/EventHandlerList.h"
#include "Korvel/Rv/CapturePreset/AbstractPreset.h"

#include <memory>
#include <string>

namespace Korvel::Rv::CapturePreset
{
// Stands for another preset that can be exchanged while users keep the proxy. The type,
// availability and activation are the source's ("Proxy", unavailable and inert without one);
// the texts are the proxy's own. The proxy does not observe its source: its observers hear only
// of exchanges of the source.
class PresetProxy : public AbstractPreset
{
public:
    PresetProxy(const std::string& id, const PresetTexts& texts, const std::shared_ptr<IPreset>& source);
    ~PresetProxy() override;

    void RegisterEventHandler(IPresetObserver* observer) override;
    void UnregisterEventHandler(IPresetObserver* observer) override;
    std::string GetType() const override;
    bool IsAvailable() const override;
    void Activate() const override;

    // Takes the new source and tells the observers; the same source again changes nothing.
    void SetSource(const std::shared_ptr<IPreset>& source);

private:
    std::shared_ptr<IPreset> m_source;
    Korvel::Core::EventHandlerList<IPresetObserver, Korvel::Core::SyncExecutePolicy> m_proxyObservers;
};
}
