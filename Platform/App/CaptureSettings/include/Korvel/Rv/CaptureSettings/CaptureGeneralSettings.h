/*
 * Declares the general recording settings, the stream write mode and the indicator's visibility,
 * as virtual getter and setter pairs over a settings store, with observers that can register for
 * events.
 */
#pragma once

#include "Korvel/Core/EventPublisher.h"
#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/CaptureSettings/ICaptureGeneralSettingsObserver.h"

#include <memory>

namespace Korvel::Rv
{
class IApplicationSettingsManager;

// How recordings are written and whether the recording indicator shows.
class CaptureGeneralSettings : public Core::EventPublisher<ICaptureGeneralSettingsObserver>
{
public:
    explicit CaptureGeneralSettings(const std::shared_ptr<IApplicationSettingsManager>& store);
    // The body belongs where Impl is a complete type, as the owning pointer below has to delete
    // it.
    ~CaptureGeneralSettings() override;

    void RegisterEventHandler(ICaptureGeneralSettingsObserver* observer) override;
    void UnregisterEventHandler(ICaptureGeneralSettingsObserver* observer) override;

    virtual StreamsWriteMode GetStreamsWriteMode() const;
    virtual void SetStreamsWriteMode(StreamsWriteMode mode);
    virtual bool IsIndicatorVisible() const;
    virtual void SetIndicatorVisible(bool visible);

private:
    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
