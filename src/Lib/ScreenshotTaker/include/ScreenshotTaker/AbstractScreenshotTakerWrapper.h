#pragma once

#include "ScreenshotTaker/IScreenshotTaker.h"

#include "Korvel/Core/EventHandlerList.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/InstanceRegistry.h"

#include <memory>

namespace Korvel::Rv
{
// Base of the modules' grabber wrappers: forwards to the wrapped grabber, keeps the observers
// (the subclasses notify them) and registers the wrapper in the instance registry.
class AbstractScreenshotTakerWrapper : public Korvel::Core::EventPublisher<IScreenshotTakerObserver>
{
public:
    // Throws std::logic_error for an empty grabber.
    explicit AbstractScreenshotTakerWrapper(const std::shared_ptr<IScreenshotTaker>& grabber);
    ~AbstractScreenshotTakerWrapper() override;

    void RegisterEventHandler(IScreenshotTakerObserver* observer) override;
    void UnregisterEventHandler(IScreenshotTakerObserver* observer) override;

    QImage TakeScreenshot(const QRect& rect) const;
    bool CanTakeScreenshotWithoutAppWindows() const;

protected:
    Korvel::Core::EventHandlerList<IScreenshotTakerObserver, Korvel::Core::SyncExecutePolicy> m_observers;

private:
    Korvel::NotNull<std::shared_ptr<IScreenshotTaker>> m_grabber;
    std::unique_ptr<AutoInstanceRegistrator> m_registration;
};
}
