#include "Vistrel/VistrelMain.h"

#include "Vistrel/InitializeCoreManager.h"
#include "Vistrel/LoggingHelper.h"
#include "Vistrel/StyleSheet.h"
#include "Vistrel/TerminationSignals.h"

#include "Common/Helpers.h"
#include "FS/TemporaryHardLink.h"
#include "Korvel/App/ColorDialogHelper.h"
#include "Korvel/App/DummySplash.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILinksManager.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/App/OpenglSwitch.h"
#include "Korvel/App/ProcessSetup.h"
#include "Korvel/Core/CoreManager.h"
#include "Korvel/Core/ScopedFunctionCall.h"
#include "Korvel/Core/StackDebugInfo.h"
#include "Korvel/CrashlyticsTracker.h"
#include "Korvel/NotNull.h"
#include "Korvel/Ogl/OglManager.h"
#include "Korvel/Proc/UnfinishedRecordings.h"
#include "Korvel/ExternalStimulus/IGateway.h"
#include "Korvel/Rv/Application.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/Hotkey/HotkeySettingsUpdater.h"
#include "Korvel/Rv/InstanceRegistry.h"
#include "Korvel/Rv/Scheduler/NotificationHelper.h"
#include "Korvel/Rv/Service/AgentInformerController/IAgentInformerController.h"
#include "Korvel/Rv/Tracking/IRvTracker.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "Korvel/Rv/UserSettings/ConvertationSettings.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"
#include "Korvel/Tracking/CrashSender.h"
#include "ModuleRunner/ModuleRunner.h"
#include "Native/AtspiAccessibility.h"
#include "Native/DockStandIn.h"
#include "UtilApp/CommandLineParameters.h"
#include "Korvel/Rv/UserSettings/ICounterSettings.h"
#include "SettingsControllerTypes.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "SettingsManagers/IMailSettingsManager.h"
#include "SettingsManagers/IProductSettingsManager.h"

#include "Native/WindowComposer.h"

#include <QApplication>

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

#include <new>
#include <string>
#include <vector>

namespace Korvel::Rv
{
namespace
{
ContainerContext MakeContainerContext(const Korvel::Util::CommandLineParameters& commandLine)
{
    ContainerContext context;
    context.testCustomizationConfigPath = commandLine.GetTestCustomizationConfig();
    context.statisticDumpFilePath = commandLine.GetStatisticDumpFilePath();
    context.displayStatistic = commandLine.ShouldDisplayStatistic();
    return context;
}

Module::RunState RunStateOf(const Korvel::Util::CommandLineParameters& commandLine)
{
    if (commandLine.HideAppToTrayOnStart())
        return Module::HiddenInTray;
    if (commandLine.StartedFromTaliro())
        return Module::FromTaliro;
    return Module::Normal;
}

void LogStart(const App::ICustomizationManager& customization)
{
    LOG(INFO) << "Application started: module=" << customization.GetModuleName()
              << ", product=" << customization.GetProductId() << "/" << customization.GetProductName()
              << ", version=" << Core::Util::VersionToString(customization.GetProductVersion(), 0, ".");
}

void HandStoresToApplication(Hypodermic::Container& container, App::Application& application)
{
    application.SetSettingsManager(container.resolve<IApplicationSettingsManager>());
    application.SetProductSettingsManager(container.resolve<IProductSettingsManager>());
    application.SetMailSettingsManager(container.resolve<IMailSettingsManager>());
}

// A later start of the program handed its arguments over: the preset it names is activated as
// if this start had named it; without one the running program shows itself, as a Dock click
// shows it.
void HandLaterStartOver(const QStringList& arguments, ModuleRunner& moduleRunner)
{
    std::vector<std::string> texts = {QCoreApplication::applicationFilePath().toStdString()};
    for (const QString& argument : arguments)
        texts.push_back(argument.toStdString());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    const Korvel::Util::CommandLineParameters laterStart(static_cast<int>(argv.size()), argv.data());
    const std::string presetId = laterStart.GetActivatedPreset();
    if (presetId.empty() || !moduleRunner.ActivatePreset(presetId))
        Native::DockStandIn::Instance().Click();
}

// Accelerator type 1 is the Intel accelerator.
constexpr int INTEL_ACCELERATOR = 1;

void CommitHardwareAccelerationChoice(Hypodermic::Container& container)
{
    const auto conversion = container.resolve<ConvertationSettings>();
    if (conversion && !conversion->IsIntelHWEnabled())
    {
        const auto controller = container.resolve<SettingsController>();
        controller->OnAccelerationStateChanged(INTEL_ACCELERATOR, false);
        controller->SaveChanges();
    }
}
}

int RunVistrel(int& argc, char** argv, const ContainerFactory& createContainer)
{
    // 1. Installer check: nothing below runs, nothing is logged.
    if (App::Application::CheckRunnedInstaller())
        return 0;

    Core::StackDebugInfo::Descr scope(__FILE__, "main");

    App::HighDpiFix();
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    App::UseDesktopOpenGL();
    CrashlyticsTracker::Initialize();
    FontconfigFix();

    Rv::Application application(argc, argv);
    const Korvel::Util::CommandLineParameters commandLine(argc, argv);

    InstanceRegistry::Initialize();
    // Windows keep pictures of their own only while redirected: held from the start, so that
    // stills can leave the program's windows out and show what they cover.
    const Native::CompositeSession compositeSession;
    // Elements inside other programs' windows are read over the accessibility bus when it runs.
    Native::InstallProductionAccessibilityBackend();

    auto openglGuard = std::make_shared<Core::ScopedFunctionCall>(
        [] { Ogl::OglManager::GetInstance().Initialize(nullptr); },
        [] { Ogl::OglManager::GetInstance().Deinitialize(); }, false);
    auto coreGuard = std::make_shared<Core::ScopedFunctionCall>([] {
        Core::CoreManager& core = Core::CoreManager::Instance();
        if (core.IsInitialized())
        {
            core.Uninitialize();
            LOG(INFO) << "Core uninitialize";
        }
    });

    TerminationSignals termination;

    std::unique_ptr<ContainerContext> context;
    std::shared_ptr<Hypodermic::Container> container;
    std::shared_ptr<App::ICustomizationManager> customizationManager;
    std::shared_ptr<App::ISplash> splash;
    std::shared_ptr<Util::LoggingHelper> loggingHelper;
    std::shared_ptr<Tracking::IRvTracker> tracker;
    std::shared_ptr<Service::AgentInformerController::IAgentInformerController> agentInformer;
    std::shared_ptr<Hotkey::HotkeySettingsUpdater> hotkeySettingsUpdater;
    std::unique_ptr<App::ColorDialogHelper> colorDialogHelper;
    std::shared_ptr<NotificationHelper> notificationHelper;
    std::shared_ptr<Tracking::IStatisticsManager> statisticsManager;
    std::unique_ptr<ModuleRunner> moduleRunner;
    bool restart = false;
    int exitCode = 0;

    try
    {
        context = std::make_unique<ContainerContext>(MakeContainerContext(commandLine));
        container = createContainer(*context);

        const Korvel::NotNull<std::shared_ptr<App::ICustomizationManager>> customization =
            container->resolve<App::ICustomizationManager>();
        customizationManager = customization.get();
        application.SetCustomizationManager(customizationManager, true);
        LogStart(*customization);
        Korvel::Tracking::InitializeCrashSender(customizationManager);

        HandStoresToApplication(*container, application);

        splash = commandLine.HideAppToTrayOnStart() ? std::make_shared<App::DummySplash>() : App::CreateSplash();
        application.SetSplash(splash);

        container->resolve<App::ILookAndFeelManager>();

        loggingHelper = Korvel::NotNull<std::shared_ptr<Util::LoggingHelper>>(container->resolve<Util::LoggingHelper>());

        // Hard links that an earlier run could not remove (it crashed or was killed) would keep
        // the data of files the user deletes; they go before anything makes new ones.
        TemporaryHardLink::RemoveStaleLinks();
        // A recording an earlier run was killed in may end inside the cluster being written: it
        // is cut back to its last whole one, and plays to its end.
        Korvel::Proc::CutRecordingsLeftByEndedProcesses();

        tracker = container->resolve<Tracking::IRvTracker>();
        InitializeCoreManager(application.GetSettingsManager(), tracker);

        CommitHardwareAccelerationChoice(*container);

        agentInformer = container->resolve<Service::AgentInformerController::IAgentInformerController>();

        application.SetExternalStimulusGateway(container->resolve<ExternalStimulus::IGateway>());
        hotkeySettingsUpdater = container->resolve<Hotkey::HotkeySettingsUpdater>();

        moduleRunner = std::make_unique<ModuleRunner>();
        moduleRunner->Configure(container);

        colorDialogHelper = std::make_unique<App::ColorDialogHelper>();

        QObject::connect(
            &application, &App::Application::ApplicationStarted, &application,
            [&container] {
                if (const auto counters = container->resolve<ICounterSettings>())
                    counters->IncrementLaunchCount();
            },
            Qt::DirectConnection);
        application.Start();

        const int openglResult =
            App::InitializeOpengl(application.GetProductSettingsManager(), application.GetCustomizationManager(),
                                  application.GetLinksManager(), QApplication::activeWindow(), App::InitializationDefault);
        openglGuard->ScopeEnter();

        if (openglResult == App::OpenglHardwareFailed)
        {
            boost::intrusive_ptr<App::IOpenglSwitcher> switcher =
                App::OpenglSwitchHelper::createSwitcher(QApplication::activeWindow());
            const bool accepted = switcher->AskSwitch([] { return true; }, App::IOpenglSwitcher::ASK_CALLBACK,
                                                      App::IOpenglSwitcher::MODE_RESTART_OFFER, nullptr);
            switcher.reset();
            if (accepted)
            {
                application.TryToRestart(Korvel::Enums::WorkingModeOpenglSwitch, QString());
                restart = true;
            }
        }

        if (!restart)
        {
            moduleRunner->RunModules(RunStateOf(commandLine), commandLine.GetActivatedPreset());
            QObject::connect(&application, &App::Application::ActivationRequested, &application,
                             [&moduleRunner](const QStringList& arguments) {
                                 HandLaterStartOver(arguments, *moduleRunner);
                             });

            notificationHelper = container->resolve<NotificationHelper>();
            statisticsManager = container->resolve<Tracking::IStatisticsManager>();
            statisticsManager->AttachInstances();
            statisticsManager->AttachQObject(container->resolve<GlobalHotkeyManager>().get());

            LOG(INFO) << "Enter to main application loop";
            if (const auto lookAndFeel = application.GetLookAndFeel())
                ApplyStyleSheet(application, *lookAndFeel);
            termination.OnEventLoopStarting();
            exitCode = QApplication::exec();
            LOG(INFO) << "Leave main application loop";
            LOG(INFO) << "Exit code " << exitCode;
        }
    }
    catch (const std::bad_alloc&)
    {
        LOG(ERROR) << "Vistrel error: out of memory";
        throw;
    }
    catch (const std::exception&)
    {
        LOG(ERROR) << "Vistrel error: uncaught exception, reason - " << boost::current_exception_diagnostic_information(true);
        throw;
    }
    catch (...)
    {
        LOG(ERROR) << "Vistrel error: an unknown exception has been caught"
                   << boost::current_exception_diagnostic_information(true);
        throw;
    }

    // Tear-down, in the reverse order of start-up.
    statisticsManager.reset();
    notificationHelper.reset();
    colorDialogHelper.reset();
    moduleRunner.reset();
    hotkeySettingsUpdater.reset();
    agentInformer.reset();
    tracker.reset();
    loggingHelper.reset();
    splash.reset();
    customizationManager.reset();
    container.reset();
    context.reset();
    if (!restart)
        InstanceRegistry::Deinitialize();
    else
        exitCode = 0;
    coreGuard.reset();
    openglGuard.reset();
    return exitCode;
}
}
