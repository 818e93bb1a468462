#pragma once

#include "Korvel/Core/EventPublisher.h"
#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/CaptureSettings/ICaptureStreamingSettingsObserver.h"

#include <memory>
#include <string>

namespace Korvel::Rv
{
class IApplicationSettingsManager;

// Live-streaming options carried with a recording. The stream key is a secret: nothing here
// writes it to a log.
class CaptureStreamingSettings : public Core::EventPublisher<ICaptureStreamingSettingsObserver>
{
public:
    explicit CaptureStreamingSettings(const std::shared_ptr<IApplicationSettingsManager>& store);
    ~CaptureStreamingSettings() override;

    void RegisterEventHandler(ICaptureStreamingSettingsObserver* observer) override;
    void UnregisterEventHandler(ICaptureStreamingSettingsObserver* observer) override;

    virtual std::string GetStreamingServer() const;
    virtual void SetStreamingServer(const std::string& server);
    virtual std::string GetStreamingKey() const;
    virtual void SetStreamingKey(const std::string& key);
    virtual bool IsSaveStreamOnDiskEnabled() const;
    virtual void SetSaveStreamOnDiskEnabled(bool enabled);

private:
    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
