#pragma once

#include "Tutorial/ITutorialManager.h"

#include "Korvel/PropagateConstPtr.h"

#include <memory>

namespace Korvel::Rv::Service::Tutorial
{
class Factory;

// Shows each first-run tutorial on the GUI thread, remembers in the application settings that
// it was shown, and while a tutorial starts (the whole slide show, or the showing of the tray
// balloon) keeps the tray menu blocked, the global hotkeys locked and outside requests held.
class TutorialManager : public ITutorialManager
{
public:
    // Throws std::logic_error for a null factory.
    explicit TutorialManager(const std::shared_ptr<Factory>& factory);
    ~TutorialManager() override;

    void RegisterEventHandler(ITutorialObserver* observer) override;
    void UnregisterEventHandler(ITutorialObserver* observer) override;
    bool IsAvailable(TutorialType type) const override;
    bool WasShownEarlier(TutorialType type) const override;
    void Show(TutorialType type, const std::function<void()>& onFinished) override;
    void Hide(TutorialType type) override;

private:
    // Shows the tutorial with the application's guards taken; the caller runs onFinished.
    void Start(TutorialType type, const std::function<void()>& onFinished);

    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
