/*
 * Runs the slide show as a blocking call. Exec() builds a SlidesManager on the canvas, connects
 * its signals to the observer and stays in a local event loop until a finish or close signal quits
 * it. Close() reaches that running loop through a stored function, so it can be called from code
 * that runs inside the loop.
 */
#include "Tutorials/Onboarding/Onboarding.h"

#include "Tutorials/Onboarding/UI/SlidesManager.h"

#include "DesktopCanvas/IDesktopView.h"
#include "Korvel/Core/ValueGuard.h"
#include "Korvel/NotNull.h"
#include "ParentProvider/ParentProvider.h"
#include "Tutorial/ITutorialObserver.h"

#include <QEventLoop>

#include <functional>

namespace Korvel::Rv::Service::Tutorial
{
struct Onboarding::Impl
{
    // Starts empty, and Close() tests it first, so closing before any Exec() does nothing.
    std::function<void()> close;
    Korvel::NotNull<std::shared_ptr<DesktopCanvas::IDesktopView>> canvas;
    Korvel::NotNull<std::shared_ptr<UI::ParentProvider>> parentProvider;
    Korvel::NotNull<std::shared_ptr<ITutorialObserver>> observer;
};

Onboarding::Onboarding(const std::shared_ptr<DesktopCanvas::IDesktopView>& canvas,
                       const std::shared_ptr<UI::ParentProvider>& parentProvider,
                       const std::shared_ptr<ITutorialObserver>& observer)
    : m_impl(new Impl{{}, canvas, parentProvider, observer})
{
}

Onboarding::~Onboarding()
{
    Close();
}

void Onboarding::Exec()
{
    const auto slides = std::make_shared<SlidesManager>(m_impl->canvas.get());
    QEventLoop loop;
    // Declared after the loop its lambda refers to, so the guard is destroyed before the loop is.
    const Core::ValueGuard<std::function<void()>> closeGuard(m_impl->close, [&loop] { loop.quit(); });

    const std::shared_ptr<ITutorialObserver> observer = m_impl->observer.get();
    auto report = [observer](TutorialAction action) {
        return [observer, action](std::size_t id) { observer->OnOnboardingSlideClick(id, action); };
    };
    // Reports first and then quits, so the observer has the final click before Exec() returns.
    auto reportAndEnd = [observer, &loop](TutorialAction action) {
        return [observer, action, &loop](std::size_t id) {
            observer->OnOnboardingSlideClick(id, action);
            loop.quit();
        };
    };
    SlidesManager* manager = slides.get();
    QObject::connect(manager, &SlidesManager::SlideShowed, &loop,
                     [observer](std::size_t id) { observer->OnOnboardingSlideShow(id); });
    QObject::connect(manager, &SlidesManager::NextSlideClicked, &loop, report(TutorialAction::Next));
    QObject::connect(manager, &SlidesManager::PreviousSlideClicked, &loop, report(TutorialAction::Previous));
    QObject::connect(manager, &SlidesManager::RepeatSlidesClicked, manager, report(TutorialAction::Repeat));
    QObject::connect(manager, &SlidesManager::SlideShowFinished, &loop, reportAndEnd(TutorialAction::Finish));
    QObject::connect(manager, &SlidesManager::CloseRequested, &loop, reportAndEnd(TutorialAction::Close));

    slides->Activate();
    // The SlidesManager constructor shows slide 0 before anything is connected. Showing it again
    // here is what makes the observer hear of slide 0.
    slides->Reset();
    loop.exec();
    slides->Deactivate();
}

void Onboarding::Close()
{
    if (m_impl->close)
        m_impl->close();
}
}
