#pragma once

#include "Tutorial/ITutorial.h"

#include "Korvel/PropagateConstPtr.h"

#include <memory>

namespace Korvel::Rv::UI
{
class ParentProvider;
}

namespace Korvel::Rv::Service::DesktopCanvas
{
class IDesktopView;
}

namespace Korvel::Rv::Service::Tutorial
{
class ITutorialObserver;

// The first-run slide show over the whole desktop: Exec() takes the canvas over, runs the
// slides in a nested event loop and reports every slide and click to the observer.
class Onboarding : public ITutorial
{
public:
    // Throws std::logic_error when any of the three is null.
    Onboarding(const std::shared_ptr<DesktopCanvas::IDesktopView>& canvas,
               const std::shared_ptr<UI::ParentProvider>& parentProvider,
               const std::shared_ptr<ITutorialObserver>& observer);
    ~Onboarding() override;

    void Exec() override;
    void Close() override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
