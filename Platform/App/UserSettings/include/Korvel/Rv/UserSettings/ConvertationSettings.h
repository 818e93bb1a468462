#pragma once

#include "Korvel/Core/EventPublisher.h"
#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/UserSettings/IConvertationSettingsObserver.h"

#include <memory>

namespace Korvel::Rv
{
class IApplicationSettingsManager;

// Export and screenshot options: the Velocopy fast copy path, deleting a recording after its
// export, the JPEG quality of screenshots (1 to 100) and the Intel hardware acceleration flag.
class ConvertationSettings : public Core::EventPublisher<IConvertationSettingsObserver>
{
public:
    static constexpr int MIN_SCREENSHOT_QUALITY = 1;
    static constexpr int MAX_SCREENSHOT_QUALITY = 100;

    explicit ConvertationSettings(const std::shared_ptr<IApplicationSettingsManager>& store);
    ~ConvertationSettings() override;

    void RegisterEventHandler(IConvertationSettingsObserver* observer) override;
    void UnregisterEventHandler(IConvertationSettingsObserver* observer) override;

    // Told through OnDurodAveduEnabledChanged.
    virtual bool IsVelocopyEnabled() const;
    virtual void SetVelocopyEnabled(bool enabled);
    virtual bool IsDeleteProjectAfterConversion() const;
    virtual void SetDeleteProjectAfterConversion(bool enabled);
    virtual int GetScreenshotQuality() const;
    virtual void SetScreenshotQuality(int quality);
    // Not notified.
    virtual bool IsIntelHWEnabled() const;
    virtual void SetIntelHWEnabled(bool enabled);

private:
    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
