/*
 * Each method forwards to the container's resolve() for one type and keeps nothing, so whether two
 * calls yield the same object depends on how the type was registered. TutorialManager asks for its
 * settings when it is built and for the rest each time it starts a tutorial.
 */
#include "Tutorial/Factory.h"

#include "DesktopCanvas/IDesktopView.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "ParentProvider/ParentProvider.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "UtilUI/CaptureTrayIcon.h"
#include "UtilUI/CaptureTrayIconBlocker.h"

#include <Hypodermic/Container.h>

namespace Korvel::Rv::Service::Tutorial
{
Factory::Factory(const std::shared_ptr<Hypodermic::Container>& container)
    : m_container(container)
{
}

Factory::~Factory() = default;

std::shared_ptr<DesktopCanvas::IDesktopView> Factory::ResolveDesktopView() const
{
    return m_container->resolve<DesktopCanvas::IDesktopView>();
}

// Called twice while a TutorialManager is built, once for each stored flag.
std::shared_ptr<IApplicationSettingsManager> Factory::ResolveSettingsManager() const
{
    return m_container->resolve<IApplicationSettingsManager>();
}

std::shared_ptr<IExternalStimulusHandler> Factory::ResolveExternalStimulusHandler() const
{
    return m_container->resolve<IExternalStimulusHandler>();
}

std::shared_ptr<GlobalHotkeyGuard> Factory::ResolveGlobalHotkeyGuard() const
{
    return m_container->resolve<GlobalHotkeyGuard>();
}

// Both the onboarding and the tray tip take their parent from here.
std::shared_ptr<UI::ParentProvider> Factory::ResolveParentProvider() const
{
    return m_container->resolve<UI::ParentProvider>();
}

std::shared_ptr<UI::CaptureTrayIcon> Factory::ResolveCaptureTrayIcon() const
{
    return m_container->resolve<UI::CaptureTrayIcon>();
}

// The manager blocks the tray menu through this object while a tutorial starts.
std::shared_ptr<UI::CaptureTrayIconBlocker> Factory::ResolveCaptureTrayIconBlocker() const
{
    return m_container->resolve<UI::CaptureTrayIconBlocker>();
}
}
