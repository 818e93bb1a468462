/*
 * Creates the settings dialog and the about box by pulling their collaborators out of the
 * Hypodermic container. Nothing is resolved when the factory is built; each call resolves afresh,
 * so a missing registration shows up as an exception from that call. The window is constructed
 * last, after its parent has been asked for, and is handed out as a raw pointer that the caller
 * must dispose of.
 */
#include "Korvel/Rv/Module/Common/Factory.h"

#include "CollaboratorTypes.h"
#include "Common/DeviceMonitor.h"
#include "Common/PrivacyMonitor.h"
#include "Korvel/App/AboutBoxDialog.h"
#include "Korvel/App/Application.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILinksManager.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/App/ISettingsManager.h"
#include "Korvel/Rv/CaptureSettings/ICaptureSettingsController.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/Scheduler/ICaptureLimitHelper.h"
#include "Korvel/Rv/Scheduler/SchedulerSettings.h"
#include "Korvel/Rv/UI/SettingsDialog.h"
#include "Korvel/Rv/UserSettings/IUserSettingsController.h"
#include "Korvel/Rv/UserSettings/SocialSettings.h"
#include "ParentProvider/ParentProvider.h"
#include "SettingsController/SettingsController.h"

#include <Hypodermic/Container.h>

namespace Korvel::Rv::Module::Common
{
struct Factory::Impl
{
    // Shared ownership keeps the container alive as long as the factory may resolve from it.
    std::shared_ptr<Hypodermic::Container> container;
};

Factory::Factory(const std::shared_ptr<Hypodermic::Container>& container)
    : m_impl(new Impl{container})
{
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
Factory::~Factory() = default;

UI::SettingsDialog* Factory::CreateSettingsDialog() const
{
    Hypodermic::Container& container = *m_impl->container;
    // Resolved in the order of the dialog's constructor.
    auto hotkeyManager = container.resolve<GlobalHotkeyManager>();
    // The shared pointers are locals until the constructor call, so a throw at any of these steps
    // releases what was already resolved and leaves no half-built dialog.
    auto hotkeyGuard = container.resolve<GlobalHotkeyGuard>();
    auto userSettings = container.resolve<IUserSettingsController>();
    auto captureSettings = container.resolve<ICaptureSettingsController>();
    auto customization = container.resolve<App::ICustomizationManager>();
    auto settingsManager = container.resolve<App::ISettingsManager>();
    auto linksManager = container.resolve<App::ILinksManager>();
    auto lookAndFeel = container.resolve<App::ILookAndFeelManager>();
    auto captureLimitHelper = container.resolve<ICaptureLimitHelper>();
    auto deviceMonitor = container.resolve<IDeviceMonitor>();
    auto privacyMonitor = container.resolve<PrivacyMonitor>();
    auto schedulerSettings = container.resolve<SchedulerSettings>();
    auto settingsWatcher = container.resolve<ISettingsWatcher>();
    auto socialSettings = container.resolve<SocialSettings>();
    // The parent is asked for on each call, so the dialog gets the one current now rather than one
    // remembered from an earlier window.
    QWidget* parent = container.resolve<UI::ParentProvider>()->GetParent();
    return new UI::SettingsDialog(hotkeyManager, hotkeyGuard, userSettings, captureSettings, customization,
                                  settingsManager, linksManager, lookAndFeel, captureLimitHelper, deviceMonitor,
                                  privacyMonitor, schedulerSettings, settingsWatcher, socialSettings, parent);
}

QDialog* Factory::CreateAboutDialog() const
{
    Hypodermic::Container& container = *m_impl->container;
    auto customization = container.resolve<App::ICustomizationManager>();
    auto links = container.resolve<App::ILinksManager>();
    auto lookAndFeel = container.resolve<App::ILookAndFeelManager>();
    const App::Application* application = App::Application::Instance();
    // The application object's name wins; without that object the customization supplies it, and
    // without either the name is empty. The null checks let the box be built in a process that has
    // no App::Application.
    const std::string productName =
        application ? application->GetProductNameAbout() : (customization ? customization->GetProductNameAbout() : "");
    // Without a links manager the box gets a null homepage string.
    const QString homepage = links ? links->GetLink(Korvel::URLKeys::HOMEPAGE_URL_menuabout) : QString();
    QWidget* parent = container.resolve<UI::ParentProvider>()->GetParent();
    return new App::AboutBoxDialog(QString::fromStdString(productName), homepage, customization, links, lookAndFeel,
                                   parent);
}

std::shared_ptr<SettingsController> Factory::GetSettingsController() const
{
    // Whether repeated calls yield the same controller depends on how it is registered in the
    // container, not on this factory.
    return m_impl->container->resolve<SettingsController>();
}
}
