/*
 * Passes slide events from the onboarding to the registered observers through one shared list. It
 * is an observer itself, so the onboarding needs to know just this one object, while
 * TutorialManager forwards registrations to it.
 */
#include "TutorialEventPublisher.h"

namespace Korvel::Rv::Service::Tutorial
{
void TutorialEventPublisher::OnOnboardingSlideShow(std::size_t slideId)
{
    m_observers.PerformAll(&ITutorialObserver::OnOnboardingSlideShow, slideId);
}

void TutorialEventPublisher::OnOnboardingSlideClick(std::size_t slideId, TutorialAction action)
{
    m_observers.PerformAll(&ITutorialObserver::OnOnboardingSlideClick, slideId, action);
}

void TutorialEventPublisher::RegisterEventHandler(ITutorialObserver* observer)
{
    m_observers.RegisterEventHandler(observer);
}

void TutorialEventPublisher::UnregisterEventHandler(ITutorialObserver* observer)
{
    m_observers.UnregisterEventHandler(observer);
}
}
