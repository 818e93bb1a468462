#pragma once

#include "RvUiMenu/AbstractDockMenu.h"
#include "RvUiMenu/AbstractTrayMenu.h"
#include "RvUiMenu/CommonMenuBar.h"

#include <QObject>

#include <memory>

namespace Korvel::Rv::Module::Capturing::UI
{
using Korvel::Rv::UI::ActionsController::ActionsController;

// The capturing state's "Capture" menu of the menu bar: stop, pause, resume, take screenshot.
class CapturingMenuBar : public Korvel::Rv::UI::CommonMenuBar
{
public:
    CapturingMenuBar(const std::shared_ptr<ActionsController>& controller,
                     const std::shared_ptr<ProductSettings>& productSettings,
                     const std::shared_ptr<Korvel::App::ILookAndFeelManager>& lookAndFeel,
                     const std::shared_ptr<Korvel::App::ICustomizationManager>& customization);
    ~CapturingMenuBar() override;

private:
    void AddCaptureMenu();
};

// The capturing state's Dock menu: stop, then whichever of pause and resume is visible. Hidden
// entries leave the menu; an entry that becomes visible (or changes) moves to its end.
class CapturingDockMenu : public Korvel::Rv::UI::AbstractDockMenu, public QObject
{
public:
    explicit CapturingDockMenu(const std::shared_ptr<ActionsController>& controller);
    ~CapturingDockMenu() override;

private:
    void FollowVisibility(const QString& id);
};

// The capturing state's tray menu.
class CapturingTrayMenu : public Korvel::Rv::UI::AbstractTrayMenu
{
public:
    CapturingTrayMenu(const std::shared_ptr<ActionsController>& controller,
                      const std::shared_ptr<Korvel::App::ICustomizationManager>& customization);
    ~CapturingTrayMenu() override;

private:
    void AddActions();
};
}
