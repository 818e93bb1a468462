/*
 * Gives the tutorial code one place to get its collaborators from, so that it never touches the
 * container itself. The resolving methods are virtual, so a derived class can hand out
 * substitutes. The types are only forward-declared, and code that uses a resolved object includes
 * that type's header itself.
 */
#pragma once

#include "Korvel/NotNull.h"

#include <memory>

namespace Hypodermic
{
class Container;
}

namespace Korvel::Rv
{
class GlobalHotkeyGuard;
class IApplicationSettingsManager;
class IExternalStimulusHandler;
}

namespace Korvel::Rv::UI
{
class CaptureTrayIcon;
class CaptureTrayIconBlocker;
class ParentProvider;
}

namespace Korvel::Rv::Service::DesktopCanvas
{
class IDesktopView;
}

namespace Korvel::Rv::Service::Tutorial
{
// The tutorials' collaborators, resolved anew from the container on every call.
class Factory
{
public:
    explicit Factory(const std::shared_ptr<Hypodermic::Container>& container);
    virtual ~Factory();

    virtual std::shared_ptr<DesktopCanvas::IDesktopView> ResolveDesktopView() const;
    virtual std::shared_ptr<IApplicationSettingsManager> ResolveSettingsManager() const;
    virtual std::shared_ptr<IExternalStimulusHandler> ResolveExternalStimulusHandler() const;
    virtual std::shared_ptr<GlobalHotkeyGuard> ResolveGlobalHotkeyGuard() const;
    virtual std::shared_ptr<UI::ParentProvider> ResolveParentProvider() const;
    virtual std::shared_ptr<UI::CaptureTrayIcon> ResolveCaptureTrayIcon() const;
    virtual std::shared_ptr<UI::CaptureTrayIconBlocker> ResolveCaptureTrayIconBlocker() const;

private:
    // A shared owner: the container lives at least as long as the factory.
    Korvel::NotNull<std::shared_ptr<Hypodermic::Container>> m_container;
};
}
