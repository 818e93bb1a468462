#pragma once

#include "Tutorial/ITutorialObserver.h"

#include "Korvel/Core/EventHandlerList.h"
#include "Korvel/Core/EventPublisher.h"
#include "Korvel/Core/SyncExecutePolicy.h"

namespace Korvel::Rv::Service::Tutorial
{
// Hands every slide event it hears on to the observers registered with it, synchronously and
// in registration order.
class TutorialEventPublisher : public ITutorialObserver, public Core::EventPublisher<ITutorialObserver>
{
public:
    void OnOnboardingSlideShow(std::size_t slideId) override;
    void OnOnboardingSlideClick(std::size_t slideId, TutorialAction action) override;

    void RegisterEventHandler(ITutorialObserver* observer) override;
    void UnregisterEventHandler(ITutorialObserver* observer) override;

private:
    Core::EventHandlerList<ITutorialObserver, Core::SyncExecutePolicy> m_observers;
};
}
