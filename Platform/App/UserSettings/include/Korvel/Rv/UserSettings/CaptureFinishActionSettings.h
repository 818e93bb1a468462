#pragma once

#include "Korvel/Core/EventPublisher.h"
#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/UserSettings/ICaptureFinishActionSettingsObserver.h"

#include <boost/optional.hpp>

#include <memory>

namespace Korvel::Rv
{
class IApplicationSettingsManager;

// What the computer does after a recording that ended by itself; plus a one-shot override that
// lives in this object only (it is not stored) and whose every set is told to the observers.
class CaptureFinishActionSettings : public Core::EventPublisher<ICaptureFinishActionSettingsObserver>
{
public:
    explicit CaptureFinishActionSettings(const std::shared_ptr<IApplicationSettingsManager>& store);
    ~CaptureFinishActionSettings() override;

    void RegisterEventHandler(ICaptureFinishActionSettingsObserver* observer) override;
    void UnregisterEventHandler(ICaptureFinishActionSettingsObserver* observer) override;

    virtual PowerAction GetCaptureFinishAction() const;
    virtual void SetCaptureFinishAction(PowerAction action);
    virtual boost::optional<PowerAction> GetTemporaryCaptureFinishAction() const;
    virtual void SetTemporaryCaptureFinishAction(const boost::optional<PowerAction>& action);

private:
    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
