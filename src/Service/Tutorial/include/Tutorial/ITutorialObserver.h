#pragma once

#include "Tutorial/TutorialAction.h"

#include <cstddef>

namespace Korvel::Rv::Service::Tutorial
{
// Hears what the user does in the onboarding slides, on the GUI thread.
class ITutorialObserver
{
public:
    virtual ~ITutorialObserver() = default;
    virtual void OnOnboardingSlideShow(std::size_t slideId) = 0;
    virtual void OnOnboardingSlideClick(std::size_t slideId, TutorialAction action) = 0;
};
}
