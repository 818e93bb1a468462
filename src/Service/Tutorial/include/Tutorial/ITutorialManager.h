#pragma once

#include "Korvel/Core/EventPublisher.h"
#include "Tutorial/ITutorialObserver.h"

#include <functional>

namespace Korvel::Rv::Service::Tutorial
{
// Shows the first-run tutorials and remembers which have been shown.
class ITutorialManager : public Core::EventPublisher<ITutorialObserver>
{
public:
    enum TutorialType : int
    {
        Onboarding = 0,
        TrayIcon = 1,
    };

    ~ITutorialManager() override = default;

    virtual bool IsAvailable(TutorialType type) const = 0;
    virtual bool WasShownEarlier(TutorialType type) const = 0;
    // Shows the tutorial; `onFinished`, when set, runs once it is over.
    virtual void Show(TutorialType type, const std::function<void()>& onFinished) = 0;
    virtual void Hide(TutorialType type) = 0;
};
}
