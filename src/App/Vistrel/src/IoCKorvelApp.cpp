/*
 * Registers the settings stores, customization, look and feel, links, power management and the
 * online services' clients. Most entries are factories that run on resolution and fetch their
 * stores from the container. The largest is InitializeLookAndFeelManager, which picks the locale,
 * styles the application object and passes the result on to the customization manager and the
 * product store. It therefore needs an existing application object and must run on the GUI thread.
 */
#include "Vistrel/IoCBuilder.h"

#include "ModalDialogOrderKeeper.h"
#include "Vistrel/LookAndFeelObserver.h"
#include "Vistrel/StyleSheet.h"
#include "WindowLookHelpers.h"

#include "Korvel/App/Application.h"
#include "Korvel/App/CustomizationManager.h"
#include "Korvel/App/HardwareIdSource.h"
#include "Korvel/App/LinksGenerator.h"
#include "Korvel/App/LinksManager.h"
#include "Korvel/App/LookAndFeelManager.h"
#include "Korvel/App/PowerManager.h"
#include "Korvel/App/ResourcesPath.h"
#include "Korvel/App/SimpleLinksOpener.h"
#include "Korvel/ClientAPI/PresetStorage.h"
#include "Korvel/Core/CoreManager.h"
#include "Korvel/Core/LocalizationManager.h"
#include "Korvel/NotNull.h"
#include "Korvel/QA/CustomizationManager.h"
#include "Korvel/Social/SocialProtocolFactory.h"
#include "SettingsManagers/ApplicationSettingsManager.h"
#include "SettingsManagers/MailSettingsManager.h"
#include "SettingsManagers/ProductSettingsManager.h"
#include "Style/RvStyle.h"

#include <QApplication>

#include <glog/logging.h>

#include <list>
#include <string>

namespace Korvel::Rv
{
namespace
{
const char CUSTOMIZATION_FILE[] = "VistrelCustom.ini";
const char THEME_KEY[] = "VistrelThemeName";
const char THEME[] = "DarkRv";

const std::list<std::string>& TranslationCatalogues()
{
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid.
    static const std::list<std::string> catalogues = {
        "qt",                  "Vistrel",           "RvModuleCapturing",     "RvModuleCommon",
        "RvModuleEditing",     "RvModuleLauncher",  "RvModuleScreenshoting", "RvModuleScrolling",
        "RvServiceAreaSelector", "RvServiceConverting", "RvServiceFeedback", "RvServiceScreenPrompt",
        "RvServiceSharing",    "Application",       "AboutBoxDialog",        "HotkeyManager",
        "KQtUi",               "KQtMediaUi",        "KQtUtil",               "UpdateChecker",
        "MediaExporter",       "CoreApp",           "OpenglSwitcherAPI",     "SocialWidget",
        "AppUtil",             "SocialProtocol",    "Vcx",                   "PresetsRv",
        "RvServiceTutorial",   "ProductResources",  "PicKitUI",              "PicKit",
        "PicKitUtil",          "PicCore",           "PicKitResize",          "PicKitCrop",
        "PicKitBrush",         "PicKitShape",       "PicKitText",            "PicKitCopyPaste",
        "PicKitRotate",        "RvUiAccessibilityRequestDialog"};
    return catalogues;
}

void RegisterCustomizationManager(Hypodermic::ContainerBuilder& builder, const ContainerContext& context)
{
    // An empty path selects the product's own customization, created right here before the
    // container exists. A path selects the QA manager, which is given that path together with a
    // product manager.
    if (context.testCustomizationConfigPath.empty())
    {
        builder.registerInstance(std::make_shared<App::CustomizationManager>(CUSTOMIZATION_FILE))
            .as<App::ICustomizationManager>();
        return;
    }
    // Captures the context by value, because the factory runs after this function has returned and
    // the caller's context may be gone by then.
    builder.registerInstanceFactory([context](Hypodermic::ComponentContext&) {
        auto product = std::make_shared<App::CustomizationManager>(CUSTOMIZATION_FILE);
        return std::shared_ptr<App::ICustomizationManager>(
            std::make_shared<QA::CustomizationManager>(context.testCustomizationConfigPath, product));
    });
}

// The media framework's texts through the program's catalogues: the domain is the context.
std::string TranslateMediaText(const std::string& text, const std::string& domain)
{
    // Qt returns the source text when no catalogue has a translation, so an untranslated message
    // still appears in its original wording.
    return QCoreApplication::translate(domain.c_str(), text.c_str()).toStdString();
}

std::shared_ptr<App::IPowerManager> NextUserPowerManager(Hypodermic::ComponentContext&)
{
    // One multi-user manager serves the whole process, and each resolution becomes a new user of
    // it: the first gets "1", the second "2". Both statics outlive the container, so a second
    // container in the same process goes on counting instead of starting at "1" again.
    static const auto powerManager = std::make_shared<App::MultiUserPowerManager>(App::CreateDefaultImplPowerManager());
    static int userId = 0;
    ++userId;
    return powerManager->GetPowerManager(QString::number(userId));
}

std::shared_ptr<App::ILinksGenerator> CreateLinksGenerator(Hypodermic::ComponentContext& context)
{
    // Asks for the mail store by its own interface, since App::ISettingsManager is registered
    // below for the application store.
    std::shared_ptr<App::ISettingsManager> mailStore = context.resolve<IMailSettingsManager>();
    return std::make_shared<App::LinksGenerator>(context.resolve<App::ICustomizationManager>(),
                                                 context.resolve<App::ILookAndFeelManager>(), mailStore);
}

std::shared_ptr<App::IHardwareIdSource> CreateHardwareIdSource(Hypodermic::ComponentContext& context)
{
    std::shared_ptr<App::ISettingsManager> productStore = context.resolve<IProductSettingsManager>();
    return std::make_shared<App::HardwareIdSource>(productStore);
}

// The online services' clients keep their sign-ins beside the product store's data:
// "$XDG_DATA_HOME/Korvel/<product store>/accounts".
std::shared_ptr<ISocialProtocolFactory> CreateSocialProtocolFactory(Hypodermic::ComponentContext& context)
{
    const auto customization = context.resolve<App::ICustomizationManager>();
    // The product settings identifier names the folder, and the application settings identifier
    // steps in when it is empty. With "" and "AppStore" the sign-ins go under "AppStore". Changing
    // either identifier makes the clients look in another folder.
    std::string store = customization->GetProductSettingsId();
    if (store.empty())
        store = customization->GetApplicationSettingsId();
    return std::make_shared<Social::SocialProtocolFactory>(
        Social::SocialProtocolFactory::AccountsFolder(QString::fromStdString(store)));
}
}

void ConfigureKorvelApp(Hypodermic::ContainerBuilder& builder, const ContainerContext& context)
{
    // One object answers to both interfaces, so a value written through one is seen through the
    // other.
    builder.registerType<ApplicationSettingsManager>()
        .as<IApplicationSettingsManager>()
        .as<App::ISettingsManager>()
        .singleInstance();
    builder.registerType<ProductSettingsManager>().as<IProductSettingsManager>().singleInstance();
    builder.registerType<MailSettingsManager>().as<IMailSettingsManager>().singleInstance();
    RegisterCustomizationManager(builder, context);
    // Must stay a single instance: the factory sets the application's style, style sheet, palette
    // and event filter, and a second run would install them again.
    builder.registerInstanceFactory([](Hypodermic::ComponentContext& c) { return InitializeLookAndFeelManager(c); })
        .singleInstance();
    // Has no singleInstance, because the factory must run at each resolution to give each user its
    // own number.
    builder.registerInstanceFactory(&NextUserPowerManager);
    builder.registerInstanceFactory(&CreateLinksGenerator);
    builder.registerType<App::SimpleLinksOpener>().as<App::ILinksOpener>();
    builder.registerType<App::LinksManager>().as<App::ILinksManager>();
    builder.registerInstanceFactory(&CreateHardwareIdSource).singleInstance();
    builder.registerInstanceFactory(&CreateSocialProtocolFactory).singleInstance();
}

std::shared_ptr<App::ILookAndFeelManager> InitializeLookAndFeelManager(Hypodermic::ComponentContext& context)
{
    auto manager =
        std::make_shared<App::LookAndFeelManager>(App::GetPathToResources(), THEME_KEY, TranslationCatalogues(),
                                                  std::list<std::string>());

    // The translation function is held by a process-wide manager, so it is a free function that
    // does not depend on the look-and-feel manager's lifetime.
    Core::LocalizationManager::Instance().SetTranslationFunction(
        {Core::CoreManager::MESSAGE_DOMAIN, ClientAPI::PresetStorage::MESSAGE_DOMAIN}, &TranslateMediaText);

    const std::shared_ptr<IProductSettingsManager> productStore = context.resolve<IProductSettingsManager>();
    // The default locale serves both when there is no product store and as the fallback for a
    // store without a saved locale.
    const std::string storedLocale =
        productStore ? productStore->GetString(App::ILookAndFeelManager::locale, manager->GetDefaultLocale())
                     : manager->GetDefaultLocale();
    manager->SetLocaleAndTheme(storedLocale, THEME);

    const Korvel::NotNull<std::shared_ptr<App::ICustomizationManager>> customization =
        context.resolve<App::ICustomizationManager>();
    // The manager receives a bare pointer, so the observer is static and outlives this call. It is
    // registered after the first locale has been set; the SetCurrentLocale call further down hands
    // that locale to the customization manager directly.
    static LookAndFeelObserver lookAndFeelObserver{customization.get()};
    manager->RegisterEventHandler(&lookAndFeelObserver);

    // QApplication takes ownership of the style, so it is not deleted here.
    QApplication::setStyle(new UI::RvStyle);
    // The cast gives null when there is no application object or it is not a QApplication; the
    // style sheet is then left out.
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        ApplyStyleSheet(*application, *manager);

    // Uses the manager's current locale rather than storedLocale, so that the customization
    // manager and the store both hold the locale really in use. On a first start this also saves
    // the default.
    customization->SetCurrentLocale(manager->GetCurrentLocale());
    if (productStore)
        productStore->SetString(App::ILookAndFeelManager::locale, manager->GetCurrentLocale());

    LOG(INFO) << "Current theme=" << manager->GetCurrentTheme() << ", current locale=" << manager->GetCurrentLocale();

    // Skipped when the running application is not the program's own class; the manager still works
    // for those who resolve it.
    if (App::Application* application = App::Application::Instance())
        application->SetLookAndFeel(manager);

    auto* titles = new DefaultWindowTitle(qApp);
    titles->SetDefaultTitle(QString::fromStdString(customization->GetProductNameWithOrganization()));

    {
        StyledPalette palette;
        // Follows setStyle, because a change of style can reset the application palette and would
        // undo this one.
        palette.ApplyToApplication();
        // A filter on the application object sees the events of all objects in the GUI thread, so
        // it covers dialogs opened later too. Installing a filter does not transfer ownership.
        qApp->installEventFilter(new ModalDialogOrderKeeper(qApp));
        // Pending events are not processed here: this runs inside a container resolution, and an
        // event handler that resolves the same weak singleton again would build a second object.
    }
    return manager;
}
}
