/*
 * Builds the launcher's user interface parts from shared services. The constructor creates one
 * actions controller and fills it with the common and the launcher's actions; each sidebar or menu
 * made later receives that same controller, so enabling an action or changing its shortcut shows
 * in all of them. The services are held in NotNull members and passed on to whichever part needs
 * them.
 */
#include "Korvel/Rv/Module/Launcher/Factory.h"

#include "ActionsController/ActionsController.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Rv/Module/Launcher/LauncherActions.h"
#include "Korvel/Rv/Module/Launcher/LauncherMenus.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "Korvel/Rv/UI/Sidebar.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"
#include "RvUiMenu/CommonActions.h"
#include "SettingsManagers/IApplicationSettingsManager.h"

#include <QAction>

namespace Korvel::Rv::Module::Launcher
{
struct Factory::Impl
{
    // The controller is built from the members, not from the parameters, and so from pointers that
    // have already gone through NotNull.
    Impl(const std::shared_ptr<Korvel::App::ICustomizationManager>& customization,
         const std::shared_ptr<Korvel::App::ILookAndFeelManager>& lookAndFeel,
         const std::shared_ptr<ProductSettings>& product, const std::shared_ptr<Tracking::IStatisticsManager>& statistics,
         const std::shared_ptr<IApplicationSettingsManager>& applicationSettings)
        : customizationManager(customization)
        , lookAndFeelManager(lookAndFeel)
        , productSettings(product)
        , statisticsManager(statistics)
        , applicationSettingsManager(applicationSettings)
        , actionsController(std::make_shared<UI::ActionsController::ActionsController>(
              customizationManager.get(), statisticsManager.get(), nullptr))
    {
        // One call creates both sets, with the common actions ahead of the launcher's. It has to
        // come before any lookup by id, here or in a menu's constructor.
        actionsController->CreateActions(UI::Action::GetCommonActionParameters() +
                                         Action::GetLauncherActionParameters());
        // The scheduler action is made visible explicitly, for this launcher's controller alone.
        // The check covers a controller that has no action under this id.
        if (QAction* scheduler = actionsController->GetActionById(Action::ACTION_SCHEDULER_PREFERENCES))
            scheduler->setVisible(true);
    }

    // This member and statisticsManager must stay declared above actionsController, whose
    // initializer reads them; members are initialized in declaration order, whatever the order of
    // the initializer list.
    Korvel::NotNull<std::shared_ptr<Korvel::App::ICustomizationManager>> customizationManager;
    Korvel::NotNull<std::shared_ptr<Korvel::App::ILookAndFeelManager>> lookAndFeelManager;
    Korvel::NotNull<std::shared_ptr<ProductSettings>> productSettings;
    Korvel::NotNull<std::shared_ptr<Tracking::IStatisticsManager>> statisticsManager;
    Korvel::NotNull<std::shared_ptr<IApplicationSettingsManager>> applicationSettingsManager;
    // Shared with callers through GetActionController, so it can outlive the factory.
    Korvel::NotNull<std::shared_ptr<UI::ActionsController::ActionsController>> actionsController;
};

Factory::Factory(const std::shared_ptr<Korvel::App::ICustomizationManager>& customizationManager,
                 const std::shared_ptr<Korvel::App::ILookAndFeelManager>& lookAndFeelManager,
                 const std::shared_ptr<ProductSettings>& productSettings,
                 const std::shared_ptr<Tracking::IStatisticsManager>& statisticsManager,
                 const std::shared_ptr<IApplicationSettingsManager>& applicationSettingsManager)
    : m_impl(new Impl(customizationManager, lookAndFeelManager, productSettings, statisticsManager,
                      applicationSettingsManager))
{
}

// Impl is complete at this point, which deleting it requires; the header only declares it.
Factory::~Factory() = default;

Korvel::NotNull<std::shared_ptr<UI::ActionsController::ActionsController>> Factory::GetActionController() const
{
    return m_impl->actionsController;
}

std::unique_ptr<UI::Sidebar> Factory::CreateSidebar() const
{
    // No parent is passed, so the sidebar is a top-level window and no other QObject deletes it:
    // the returned unique_ptr alone decides its lifetime.
    return std::make_unique<UI::Sidebar>(m_impl->actionsController.get(), m_impl->applicationSettingsManager.get(),
                                         m_impl->customizationManager.get());
}

Korvel::NotNull<std::shared_ptr<LauncherMenuBar>> Factory::GetMenuBar() const
{
    // The only menu that also needs the look-and-feel manager and the product settings. The tray
    // menu makes do with the controller and the customization manager, the Dock menu with the
    // controller alone.
    return std::make_shared<LauncherMenuBar>(m_impl->actionsController.get(), m_impl->customizationManager.get(),
                                             m_impl->lookAndFeelManager.get(), m_impl->productSettings.get());
}

Korvel::NotNull<std::shared_ptr<LauncherTrayMenu>> Factory::GetTrayMenu() const
{
    return std::make_shared<LauncherTrayMenu>(m_impl->actionsController.get(), m_impl->customizationManager.get());
}

Korvel::NotNull<std::shared_ptr<LauncherDockMenu>> Factory::GetDockMenu() const
{
    return std::make_shared<LauncherDockMenu>(m_impl->actionsController.get());
}

std::shared_ptr<Korvel::App::ICustomizationManager> Factory::GetCustomizationManager() const
{
    // Returned as a plain shared_ptr, without the NotNull wrapper the member has, though the value
    // comes from that non-null member.
    return m_impl->customizationManager;
}
}
