/*
 * Runs the first-run tutorials and stores that they were shown. Show() sets the flag, then calls
 * Start() at once if an event loop is running, or from a timer if not; Start() closes a running
 * tutorial of the same type, takes the application's guards and blocks in Exec(). The list of
 * running tutorials links Start() to Hide(), which may be called from the nested loop. The manager
 * can be destroyed during Exec(), so code after it checks the lifetime token before touching the
 * members.
 */
#include "Tutorial/TutorialManager.h"

#include "Tutorial/Factory.h"
#include "Tutorial/ITutorial.h"
#include "TutorialEventPublisher.h"
#include "Tutorials/Onboarding/Onboarding.h"
#include "Tutorials/TrayIcon/TrayIconInfo.h"

#include "Korvel/App/SettingsWrapper.h"
#include "Korvel/Core/ScopedFunctionCall.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/InstanceRegistry.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "UtilUI/CaptureTrayIconBlocker.h"

#include <QObject>
#include <QThread>
#include <QTimer>

#include <glog/logging.h>

#include <list>

namespace Korvel::Rv::Service::Tutorial
{
namespace
{
// The flags are stored under these names, so renaming a key detaches it from what users have
// already saved.
const char ONBOARDING_SHOWN_KEY[] = "Rv/Tutorial/onboarding_was_shown";
const char TRAY_TIP_SHOWN_KEY[] = "Rv/Tutorial/tray_info_was_shown";

// The caller's completion, from a job of the event loop: nothing it throws may leave.
void RunFinished(const std::function<void()>& onFinished)
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (!onFinished)
        return;
    try
    {
        onFinished();
    }
    catch (const std::exception& error)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << error.what();
    }
    catch (...)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": unknown exception";
    }
}

// Keeps the tray menu blocked for its lifetime.
Core::ScopedFunctionCall BlockTrayMenu(const Korvel::NotNull<std::shared_ptr<UI::CaptureTrayIconBlocker>>& blocker)
{
    // Both lambdas hold their own share of the blocker, so it is still there for Unblock().
    return Core::ScopedFunctionCall([blocker] { blocker->Block(); }, [blocker] { blocker->Unblock(); });
}
}

struct TutorialManager::Impl
{
    struct Context
    {
        TutorialType type;
        std::function<void()> onFinished;
        std::shared_ptr<ITutorial> tutorial;

        // Compares the tutorial alone: std::function has no equality, and Start() removes its
        // entry with a Context whose onFinished is empty.
        bool operator==(const Context& other) const { return tutorial == other.tutorial; }
    };

    // The flags are resolved through the member factory, which therefore has to be declared before
    // them.
    explicit Impl(const std::shared_ptr<Factory>& factoryPointer)
        : factory(factoryPointer)
        , publisher(std::make_shared<TutorialEventPublisher>())
        , onboardingShown(factory->ResolveSettingsManager(), ONBOARDING_SHOWN_KEY, false)
        , trayTipShown(factory->ResolveSettingsManager(), TRAY_TIP_SHOWN_KEY, false)
    {
    }

    App::SettingsWrapper<bool>* FlagOf(TutorialType type, const char* function)
    {
        switch (type)
        {
        case Onboarding:
            return &onboardingShown;
        case TrayIcon:
            return &trayTipShown;
        }
        // Reached for a value outside the enumeration, such as a number cast to TutorialType.
        LOG(ERROR) << function << ": Unknown tutorial type = " << static_cast<int>(type);
        return nullptr;
    }

    bool GetWasShownEarlier(TutorialType type)
    {
        const auto* flag = FlagOf(type, __PRETTY_FUNCTION__);
        // An unknown type counts as already shown, so a caller that asks first does not try to
        // show it.
        return flag ? flag->get() : true;
    }

    void SetWasShownEarlier(TutorialType type, bool shown)
    {
        if (auto* flag = FlagOf(type, __PRETTY_FUNCTION__))
            flag->set(shown);
    }

    std::shared_ptr<ITutorial> CreateTutorial(TutorialType type)
    {
        switch (type)
        {
        case Onboarding:
            return std::make_shared<Tutorial::Onboarding>(factory->ResolveDesktopView(), factory->ResolveParentProvider(),
                                                          publisher.get());
        case TrayIcon:
            return std::make_shared<TrayIconInfo>(factory->ResolveCaptureTrayIcon(), factory->ResolveParentProvider());
        }
        // Show() has reported the unknown type already, when it could not store its flag.
        return nullptr;
    }

    // The tutorials now inside Exec(): Start() adds an entry before the call and removes it
    // afterwards.
    std::list<Context> contexts;
    AutoInstanceRegistrator registration;
    Korvel::NotNull<std::shared_ptr<Factory>> factory;
    Korvel::NotNull<std::shared_ptr<TutorialEventPublisher>> publisher;
    App::SettingsWrapper<bool> onboardingShown;
    App::SettingsWrapper<bool> trayTipShown;
    // Expires with the manager, which its last holder may let go while a slide show runs.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

TutorialManager::TutorialManager(const std::shared_ptr<Factory>& factory)
    : m_impl(new Impl(Korvel::NotNull<std::shared_ptr<Factory>>(factory)))
{
    // Done in the body because it needs this; the cast registers the manager under its interface
    // type.
    m_impl->registration = AutoInstanceRegistrator(static_cast<ITutorialManager*>(this));
}

TutorialManager::~TutorialManager() = default;

void TutorialManager::RegisterEventHandler(ITutorialObserver* observer)
{
    m_impl->publisher->RegisterEventHandler(observer);
}

void TutorialManager::UnregisterEventHandler(ITutorialObserver* observer)
{
    m_impl->publisher->UnregisterEventHandler(observer);
}

bool TutorialManager::IsAvailable(TutorialType) const
{
    return true;
}

bool TutorialManager::WasShownEarlier(TutorialType type) const
{
    // The constness of the manager carries over to Impl, but the flag lookup shared with the
    // setter is not const. Only a read happens here.
    return const_cast<Impl&>(*m_impl).GetWasShownEarlier(type);
}

void TutorialManager::Show(TutorialType type, const std::function<void()>& onFinished)
{
    if (!IsAvailable(type))
    {
        if (onFinished)
            onFinished();
        return;
    }
    // Stored before anything appears, so a tutorial that fails to start or is cut short still
    // counts as shown.
    m_impl->SetWasShownEarlier(type, true);
    // Level 0 means that this thread runs no event loop yet, as before the application's exec();
    // the tutorial then waits for the loop to start.
    if (QThread::currentThread()->loopLevel() != 0)
    {
        Start(type, onFinished);
        if (onFinished)
            onFinished();
        return;
    }
    // Runs from the event loop, which no exception may reach; a manager gone by then shows
    // nothing, but its caller still hears that the tutorial is over.
    const std::weak_ptr<int> managerAlive = m_impl->lifetime;
    // Show() has returned by the time this runs, so type and onFinished are captured as copies.
    // The weak pointer does not keep the manager alive.
    QTimer::singleShot(0, Qt::PreciseTimer, [this, managerAlive, type, onFinished] {
        if (!managerAlive.expired())
        {
            try
            {
                Start(type, onFinished);
            }
            catch (const std::exception& error)
            {
                LOG(ERROR) << __PRETTY_FUNCTION__ << ": the tutorial could not be shown: " << error.what();
            }
            catch (...)
            {
                LOG(ERROR) << __PRETTY_FUNCTION__ << ": the tutorial could not be shown";
            }
        }
        RunFinished(onFinished);
    });
}

void TutorialManager::Hide(TutorialType type)
{
    // Closing may end a running Exec() that then changes the list: walk a copy.
    const std::list<Impl::Context> running = m_impl->contexts;
    for (const Impl::Context& context : running)
    {
        if (context.type == type)
            context.tutorial->Close();
    }
}

void TutorialManager::Start(TutorialType type, const std::function<void()>& onFinished)
{
    // At most one tutorial of a type should be open; one of the other type is left alone.
    Hide(type);
    {
        const auto stimuli = Korvel::NotNull<std::shared_ptr<IExternalStimulusHandler>>(
            m_impl->factory->ResolveExternalStimulusHandler());
        const auto hotkeys = Korvel::NotNull<std::shared_ptr<GlobalHotkeyGuard>>(m_impl->factory->ResolveGlobalHotkeyGuard());
        const Core::ScopedFunctionCall trayBlock = BlockTrayMenu(m_impl->factory->ResolveCaptureTrayIconBlocker());
        // The guards are released in reverse order when the block ends, also on an exception. Each
        // holds its collaborator by value, so the release works even if the manager has gone.
        const Core::ScopedFunctionCall hotkeyLock([hotkeys] { hotkeys->Lock(); }, [hotkeys] { hotkeys->Unlock(); });
        const Core::ScopedFunctionCall actionsBlock([stimuli] { stimuli->BlockActions(); },
                                                    [stimuli] { stimuli->UnblockActions(); });
        const Core::ScopedFunctionCall selectionBlock([stimuli] { stimuli->BlockSelectionActions(); },
                                                      [stimuli] { stimuli->UnblockSelectionActions(); });
        if (std::shared_ptr<ITutorial> tutorial = m_impl->CreateTutorial(type))
        {
            // Taken before Exec(), since m_impl may no longer exist afterwards.
            const std::weak_ptr<int> managerAlive = m_impl->lifetime;
            // Has to come before Exec(), or Hide() could not find the tutorial while it blocks.
            m_impl->contexts.push_back(Impl::Context{type, onFinished, tutorial});
            // The local pointer keeps the tutorial alive through the call, even if the manager and
            // its list are destroyed meanwhile.
            tutorial->Exec();
            if (!managerAlive.expired())
                m_impl->contexts.remove(Impl::Context{type, {}, tutorial});
        }
    }
}
}
