/*
 * Resolves the module's collaborators from the dependency container and assembles the two states,
 * the menus and the preset factory out of them. Impl is built in the constructor and keeps the
 * parts that have to be shared: the accessibility helper, the actions controller and the area
 * selector with its strategies. Other collaborators are resolved again at each Create call. The
 * capturing state gets its collaborators bundled in CapturingServices, while the configuring state
 * takes them one by one. CreatePresetFactory also gives the accessibility helper its repeat
 * preset, so the helper gets none from here until that call has been made.
 */
#include "ModuleFactory/Factory.h"

#include "Accessibility/AccessibilityHelper.h"
#include "Actions/CaptureModuleActions.h"
#include "Preset/Preset.h"
#include "PresetFactory/PresetFactory.h"
#include "States/Capturing.h"
#include "States/CapturingMenuSet.h"
#include "States/Configuring.h"

#include "ActionsController/ActionsController.h"
#include "AreaSelector/ISelector.h"
#include "AreaSelector/MagnifierSight.h"
#include "AreaSelector/PickingStrategy.h"
#include "Capture/ICaptureController.h"
#include "Capture/ICaptureOverlay.h"
#include "Korvel/Rv/Service/AgentInformerController/IAgentInformerController.h"
#include "Korvel/Rv/UserSettings/ConvertationSettings.h"
#include "ScreenshotTaker/ScreenshotTaker.h"
#include "DurationLimiter/IDurationLimiter.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILinksManager.h"
#include "Korvel/App/ILinksOpener.h"
#include "Korvel/App/IPowerManager.h"
#include "Korvel/App/ISettingsManager.h"
#include "Korvel/Rv/AudioController.h"
#include "Korvel/Rv/CaptureSettings/CaptureAudioSettings.h"
#include "Korvel/Rv/CaptureSettings/ICaptureSettingsController.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/Rv/IIsFirstLaunch.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Module/Capturing/PreStartChains.h"
#include "Korvel/Rv/Project/IProjectManager.h"
#include "Korvel/Rv/Scheduler/ICaptureDurationLimitSettings.h"
#include "Korvel/Rv/Scheduler/IScheduler.h"
#include "Korvel/Rv/Service/ScreenPrompt/IScreenPromptManager.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/Rv/UserSettings/ICounterSettings.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Time/IDurationTimer.h"
#include "AudioComponentInstallHelper/AudioComponentInstallHelper.h"
#include "AutoSwitchCaptureMethodHelper/AutoSwitchCaptureMethodHelper.h"
#include "Common/CursorPositionProvider.h"
#include "Common/DeviceMonitor.h"
#include "Common/PrivacyMonitor.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"
#include "UtilUI/CaptureDockMenu.h"
#include "UtilUI/MainMenuBar.h"
#include "ParentProvider/ParentProvider.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "SettingsManagers/IProductSettingsManager.h"
#include "RvUiMenu/CommonActions.h"
#include "UtilUI/CaptureTrayIcon.h"
#include "UtilUI/CaptureTrayIconBlocker.h"

#include <Hypodermic/Container.h>

#include <glog/logging.h>

namespace Korvel::Rv::Module::Capturing
{
// Held through a shared_ptr rather than a unique_ptr so that the pre-start chains can watch it
// with a weak_ptr.
struct Factory::Impl
{
    // Initialisation follows the order in which the members are declared, whatever the order of
    // this list. Each initialiser that resolves something reads `container`, and the magnifier
    // asks the selector for its desktop view, so both have to exist by then.
    explicit Impl(const std::shared_ptr<Hypodermic::Container>& theContainer)
        : container(theContainer)
        , accessibilityHelper(std::make_shared<AccessibilityHelper>(
              container->resolve<IUiSettings>(), container->resolve<IIsFirstLaunch>(),
              container->resolve<Service::ScreenPrompt::IScreenPromptManager>(),
              container->resolve<App::ICustomizationManager>(), container->resolve<App::ILinksOpener>(),
              container->resolve<App::ISettingsManager>()))
        , actionsController(std::make_shared<Rv::UI::ActionsController::ActionsController>(
              Rv::UI::Action::GetCommonActionParameters() + UI::Action::GetCaptureModuleActionParameters(),
              container->resolve<App::ICustomizationManager>(), container->resolve<Tracking::IStatisticsManager>(),
              nullptr))
        , selector(container->resolve<Service::AreaSelector::ISelector>())
        , pickingStrategy(std::make_shared<Service::AreaSelector::PickingStrategy>())
        , magnifierSight(std::make_shared<Service::AreaSelector::MagnifierSight>(selector->GetDesktopView()))
    {
        // The picking mode follows the settings at every pick: windows only, or windows and the
        // parts inside them.
        std::weak_ptr<Hypodermic::Container> weakContainer = container.get();
        // The selector holds the strategy and the strategy holds this lambda, so a strong pointer
        // here would keep the container alive for as long as the selector lives. With the weak
        // one, a pick made after the container has gone falls through to WindowsOnly.
        pickingStrategy->SetPickingModeGetter([weakContainer] {
            const auto c = weakContainer.lock();
            if (c && c->resolve<IUiSettings>()->IsSelectingWindowPanesEnabled())
                return Service::AreaSelector::PickingStrategy::WindowsAndPanes;
            return Service::AreaSelector::PickingStrategy::WindowsOnly;
        });
        // The selector comes from the container and may have been set up before. The slots this
        // module has no use for are therefore assigned an empty strategy instead of being passed
        // over, which replaces whatever they held.
        selector->SetPickingStrategy(pickingStrategy);
        selector->SetPositioningStrategy({});
        selector->SetSightStrategy(magnifierSight);
        selector->SetBackgroundStrategy({});
        selector->SetForegroundStrategy({});
        selector->SetCursorStrategy({});
    }

    // Has to stay the first member: the initialisers of the members below resolve their
    // collaborators through it.
    NotNull<std::shared_ptr<Hypodermic::Container>> container;
    std::shared_ptr<AccessibilityHelper> accessibilityHelper;
    std::shared_ptr<Rv::UI::ActionsController::ActionsController> actionsController;
    // Has to stay above magnifierSight, which is constructed from this selector's desktop view.
    std::shared_ptr<Service::AreaSelector::ISelector> selector;
    std::shared_ptr<Service::AreaSelector::PickingStrategy> pickingStrategy;
    std::shared_ptr<Service::AreaSelector::MagnifierSight> magnifierSight;
};

Factory::Factory(const std::shared_ptr<Hypodermic::Container>& container)
    : m_impl(std::make_shared<Impl>(container))
{
}

// Gives up this factory's hold on Impl. Once no holder is left the weak pointers in the chains
// expire; a chain call already under way has locked Impl and finishes with it intact.
Factory::~Factory() = default;

std::unique_ptr<Capturing> Factory::CreateCapturing(bool startedByEditor)
{
    return CreateCapturing(startedByEditor, nullptr);
}

// Ownership of `menus` moves into the state, so a set made ahead serves one state. The next state
// needs another call to CreateCapturingMenus, or an empty pointer.
std::unique_ptr<Capturing> Factory::CreateCapturing(bool startedByEditor, std::unique_ptr<CapturingMenuSet> menus)
{
    return std::make_unique<Capturing>(CreateCapturingServices(), startedByEditor, std::move(menus));
}

// The menus get the same actions controller that CreateCapturingServices passes to the state, so
// an action reached from a menu and the one the state works with belong to one controller.
std::unique_ptr<CapturingMenuSet> Factory::CreateCapturingMenus()
{
    Hypodermic::Container& c = *m_impl->container;
    return std::make_unique<CapturingMenuSet>(
        m_impl->actionsController, c.resolve<ProductSettings>(), c.resolve<App::ILookAndFeelManager>(),
        c.resolve<App::ICustomizationManager>(), c.resolve<Rv::UI::MainMenuBar>(), c.resolve<Rv::UI::CaptureDockMenu>(),
        c.resolve<Rv::UI::CaptureTrayIcon>());
}

CapturingServices Factory::CreateCapturingServices()
{
    Hypodermic::Container& c = *m_impl->container;
    // The chains hold the factory's parts weakly: a state that outlives its factory gets an
    // empty chain call (std::bad_function_call) rather than a dangling one.
    std::weak_ptr<Impl> weak = m_impl;
    // Each call builds a new checker. The locked pointer keeps Impl, and with it the container,
    // alive until CreatePrepareCaptureChecker has returned.
    auto checkers = [weak]() -> std::unique_ptr<IChecker> {
        const auto impl = weak.lock();
        if (!impl)
            throw std::bad_function_call();
        return CreatePrepareCaptureChecker(*impl->container);
    };
    // Same scheme as for the checkers: Impl is locked for the length of the call, and each call
    // makes a new preparer.
    auto preparers = [weak]() -> std::unique_ptr<IPreparer> {
        const auto impl = weak.lock();
        if (!impl)
            throw std::bad_function_call();
        return CreateCapturePreparer(*impl->container);
    };
    // The values are matched to CapturingServices by position, so a field added or moved there
    // needs the same change here. The actions controller and the selector are the shared ones from
    // Impl, and the ScreenshotTaker is created anew for each call. Inside braces the expressions
    // are evaluated from left to right, so the container resolves the services in the order
    // written.
    return CapturingServices{c.resolve<Rv::UI::ParentProvider>(),
                             c.resolve<IExternalStimulusHandler>(),
                             c.resolve<IUiSettings>(),
                             c.resolve<PathsSettings>(),
                             c.resolve<HotkeySettings>(),
                             c.resolve<GlobalHotkeyManager>(),
                             c.resolve<GlobalHotkeyGuard>(),
                             c.resolve<AudioController>(),
                             c.resolve<IDeviceMonitor>(),
                             c.resolve<App::IPowerManager>(),
                             c.resolve<IDurationLimiter>(),
                             c.resolve<ICaptureControllerEx>(),
                             c.resolve<IProjectManager>(),
                             c.resolve<Time::IDurationTimer>(),
                             c.resolve<ICounterSettings>(),
                             c.resolve<ICaptureDurationLimitSettings>(),
                             c.resolve<IScheduler>(),
                             c.resolve<App::ILinksManager>(),
                             c.resolve<App::ISettingsManager>(),
                             m_impl->actionsController,
                             c.resolve<Rv::UI::CaptureTrayIconBlocker>(),
                             m_impl->selector,
                             c.resolve<Service::ScreenPrompt::IScreenPromptManager>(),
                             c.resolve<ICaptureOverlayManager>(),
                             c.resolve<Rv::UI::AudioComponentInstallHelper>(),
                             c.resolve<Rv::UI::AutoSwitchCaptureMethodHelper>(),
                             c.resolve<Service::AgentInformerController::IAgentInformerController>(),
                             c.resolve<Tracking::IStatisticsManager>(),
                             c.resolve<Rv::UI::MainMenuBar>(),
                             c.resolve<Rv::UI::CaptureDockMenu>(),
                             c.resolve<Rv::UI::CaptureTrayIcon>(),
                             c.resolve<App::ICustomizationManager>(),
                             c.resolve<ProductSettings>(),
                             c.resolve<App::ILookAndFeelManager>(),
                             std::make_shared<ScreenshotTaker>(),
                             c.resolve<ConvertationSettings>(),
                             c.resolve<ICaptureSettingsController>(),
                             c.resolve<PrivacyMonitor>(),
                             checkers,
                             preparers};
}

// Unlike the capturing state, this one receives the accessibility helper and no pre-start chains.
// Its selector and actions controller are the very objects the capturing state gets, so what one
// state changes in them is still there for the other.
std::unique_ptr<Configuring> Factory::CreateConfiguring()
{
    Hypodermic::Container& c = *m_impl->container;
    return std::make_unique<Configuring>(
        m_impl->selector, c.resolve<ICaptureSettingsController>(), c.resolve<App::ILinksManager>(),
        c.resolve<AudioController>(), c.resolve<PrivacyMonitor>(), c.resolve<IDeviceMonitor>(),
        c.resolve<GlobalHotkeyManager>(), c.resolve<HotkeySettings>(), c.resolve<Tracking::IStatisticsManager>(),
        c.resolve<Service::ScreenPrompt::IScreenPromptManager>(), c.resolve<IExternalStimulusHandler>(),
        c.resolve<App::ICustomizationManager>(), c.resolve<ProductSettings>(), c.resolve<App::ILookAndFeelManager>(),
        m_impl->accessibilityHelper, m_impl->actionsController, c.resolve<Rv::UI::AudioComponentInstallHelper>(),
        c.resolve<Rv::UI::MainMenuBar>(), c.resolve<Rv::UI::CaptureDockMenu>(), c.resolve<Rv::UI::CaptureTrayIcon>(),
        c.resolve<Rv::UI::CaptureTrayIconBlocker>(), c.resolve<GlobalHotkeyGuard>(), c.resolve<Rv::UI::ParentProvider>(),
        c.resolve<IApplicationSettingsManager>(), c.resolve<ICursorPositionProvider>());
}

// `handler` goes to the new factory, which the caller owns. The accessibility helper is updated on
// the way, so calling this has an effect beyond the returned object.
std::unique_ptr<PresetFactory> Factory::CreatePresetFactory(const std::shared_ptr<IPresetHandler>& handler)
{
    auto factory = std::make_unique<PresetFactory>(handler, m_impl->container->resolve<App::ISettingsManager>(),
                                                   m_impl->container->resolve<ICaptureSettingsController>());
    // The configuration comes back under a more general type than the helper takes. If it is not a
    // Preset the cast yields an empty pointer, and that is what the helper is given.
    m_impl->accessibilityHelper->SetRepeatLastPreset(
        std::dynamic_pointer_cast<const Preset>(factory->CreateRepeatLastRecordedConfiguration()));
    return factory;
}

std::shared_ptr<Rv::UI::ActionsController::ActionsController> Factory::GetActionsController()
{
    return m_impl->actionsController;
}

// Asks the container at each call instead of keeping the object in Impl, so which instance the
// caller gets depends on how the type is registered there. GetAudioController works the same way.
std::shared_ptr<HotkeySettings> Factory::GetHotkeySettings() const
{
    return m_impl->container->resolve<HotkeySettings>();
}

std::shared_ptr<AudioController> Factory::GetAudioController() const
{
    return m_impl->container->resolve<AudioController>();
}

std::shared_ptr<Service::AreaSelector::ISelector> Factory::GetAreaSelector() const
{
    // The object itself and not a copy: a strategy replaced through this pointer is replaced for
    // both states.
    return m_impl->selector;
}

std::shared_ptr<AccessibilityHelper> Factory::GetAccessibilityHelper() const
{
    // The helper both CreateConfiguring and CreatePresetFactory work on, so a repeat preset set by
    // the latter reaches the configuring state.
    return m_impl->accessibilityHelper;
}
}
