/*
 * Builds dependency containers, either whole through Rv::CreateIoCContainer or by hand with a
 * Hypodermic builder, and checks what they hand out. The tests ask two things of a registration:
 * how long its object lives (one held in common, or a new one per resolution), and which
 * implementation wins when a stand-by and a real service claim the same interface. Identity is
 * checked by resolving twice and comparing pointers, the concrete type by a dynamic cast that
 * gives null for any other class. Each test makes its own container, and start-up values reach it
 * through a ContainerContext filled in beforehand.
 */
#include "Vistrel/IoCBuilder.h"
#include "Vistrel/TrackingStandBys.h"

#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILinksManager.h"
#include "Korvel/App/IPowerManager.h"
#include "Korvel/QA/CustomizationManager.h"
#include "Korvel/Rv/Service/AgentInformerController/IAgentInformerController.h"
#include "AreaSelector/ISelector.h"
#include "DesktopCanvas/IDesktopView.h"
#include "Feedback/FeedbackController.h"
#include "Korvel/App/IHardwareIdSource.h"
#include "Feedback/IFeedbackController.h"
#include "Korvel/Rv/Service/ScreenPrompt/IScreenPromptManager.h"
#include "Tutorial/ITutorialManager.h"
#include "Tutorial/TutorialManager.h"
#include "Korvel/Rv/Sharing/SharingManager.h"
#include "FS/IFileManager.h"
#include "Korvel/App/ISettingsManager.h"
#include "Korvel/Rv/Converter/IConverterFactory.h"
#include "Korvel/Rv/Converter/SimplePhotoConverter.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"
#include "MM/ISimpleAudioPlayer.h"
#include "ParentProvider/ParentProvider.h"
#include "Korvel/Rv/Tracking/ChainTrackers.h"
#include "Korvel/ExternalStimulus/IGateway.h"
#include "Korvel/Rv/ExternalStimulusGateway.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/Hotkey/HotkeyIds.h"
#include "Korvel/Rv/Hotkey/HotkeySettingsUpdater.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"
#include "Korvel/Rv/UserSettings/SocialSettings.h"
#include "Korvel/Social/GoogleDriveProtocol.h"
#include "Korvel/Social/KorvelCloudProtocol.h"
#include "Korvel/Social/SocialProtocolFactory.h"
#include "Korvel/Social/YoutubeProtocol.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "SettingsManagers/IProductSettingsManager.h"
#include "Korvel/Testing/LogCapture.h"
#include "Lumetra/Testing/TestEnvironment.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
using namespace Korvel;
using Rv::Service::AgentInformerController::IAgentInformerController;
using Rv::Service::ScreenPrompt::IScreenPromptManager;
using Rv::Service::Feedback::IFeedbackController;
using Rv::Service::Tutorial::ITutorialManager;

// The stream is a temporary that dies at the end of its statement, so the text is flushed and the
// file closed before the path is returned. A file of the same name is overwritten.
std::string WriteFile(const std::string& name, const std::string& text)
{
    const std::string path = Lumetra::Testing::TemporaryHome() + "/" + name;
    std::ofstream(path) << text;
    return path;
}

TEST(IoCContainer, EmptyContextBuildsACompleteContainer)
{
    const auto container = Rv::CreateIoCContainer(Rv::ContainerContext());

    const auto customization = container->resolve<App::ICustomizationManager>();
    // ASSERT rather than EXPECT, because the product name is read through this pointer below and a
    // null one must end the test first.
    ASSERT_NE(customization, nullptr);
    EXPECT_EQ(customization, container->resolve<App::ICustomizationManager>());
    EXPECT_EQ(customization->GetProductName(), "Lumetra");
    EXPECT_NE(container->resolve<App::ILinksManager>(), nullptr);
    EXPECT_NE(container->resolve<App::IPowerManager>(), nullptr);
    EXPECT_NE(container->resolve<Rv::ProductSettings>(), nullptr);
    EXPECT_NE(container->resolve<IAgentInformerController>(), nullptr);
    EXPECT_NE(container->resolve<Rv::Tracking::IStatisticsManager>(), nullptr);
}

// The sharing manager is a weak singleton: its holders share one, which goes with the last of them.
TEST(IoCContainer, OneSharingManagerLivesWhileItIsHeld)
{
    const auto container = Rv::CreateIoCContainer(Rv::ContainerContext());
    auto manager = container->resolve<Rv::Service::Sharing::SharingManager>();
    ASSERT_NE(manager, nullptr);
    // The second resolution yields a temporary pointer that is gone after this statement, so
    // `manager` is again the only holder in the test.
    EXPECT_EQ(manager, container->resolve<Rv::Service::Sharing::SharingManager>());
    // A weak pointer watches the object without keeping it alive. It expires after the reset only
    // if the container itself holds no strong reference.
    const std::weak_ptr<Rv::Service::Sharing::SharingManager> released = manager;
    manager.reset();
    EXPECT_TRUE(released.expired());
}

// The desktop canvas library registers one canvas per container under both of its interfaces.
TEST(IoCContainer, OneDesktopCanvasServesBothInterfaces)
{
    const auto container = Rv::CreateIoCContainer(Rv::ContainerContext());
    const auto canvas = container->resolve<Rv::Service::DesktopCanvas::IDesktopView>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas, container->resolve<Rv::Service::DesktopCanvas::IDesktopView>());
    // The two interface pointers may differ in address although they belong to one object, so the
    // canvas is converted to IPaintDevice before the addresses are compared.
    EXPECT_EQ(static_cast<Rv::Service::DesktopCanvas::IPaintDevice*>(canvas.get()),
              container->resolve<Rv::Service::DesktopCanvas::IPaintDevice>().get());
}

// The area selector library registers a new selector per resolution, all over the one canvas.
TEST(IoCContainer, EverySelectorIsNewAndSharesTheCanvas)
{
    const auto container = Rv::CreateIoCContainer(Rv::ContainerContext());
    const auto first = container->resolve<Rv::Service::AreaSelector::ISelector>();
    const auto second = container->resolve<Rv::Service::AreaSelector::ISelector>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both selectors are still held here, so different addresses prove two objects. Had the first
    // been released, the second could have been given the same memory.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetDesktopView(), container->resolve<Rv::Service::DesktopCanvas::IDesktopView>());
    EXPECT_EQ(first->GetDesktopView(), second->GetDesktopView());
}

// A configuration path in the context changes the lifetime as well as the type: without it two
// resolutions give the same customization, with it they give two. The file sets the version alone,
// so 7.8.9 comes back as Version(7, 8, 9), while the product name is still the "Lumetra" of a
// container without the file.
TEST(IoCContainer, TestCustomizationGivesANewDecoratorPerResolutionWithTheFilesVersion)
{
    Rv::ContainerContext context;
    // The file is written before the container is created, so it is complete whenever the
    // customization reads it.
    context.testCustomizationConfigPath = WriteFile("test-customization.ini", "[Customization]\nGetProductVersion=7.8.9\n");
    const auto container = Rv::CreateIoCContainer(context);

    const auto first = container->resolve<App::ICustomizationManager>();
    const auto second = container->resolve<App::ICustomizationManager>();
    EXPECT_NE(first, second);
    EXPECT_NE(std::dynamic_pointer_cast<QA::CustomizationManager>(first), nullptr);
    EXPECT_EQ(first->GetProductVersion(), Core::Version(7, 8, 9));
    EXPECT_EQ(first->GetProductName(), "Lumetra");
}

TEST(ServiceStandBys, ScreenPromptStandByIsSharedDisabledAndCallsBackAtOnce)
{
    const auto container = Rv::CreateIoCContainer(Rv::ContainerContext());
    const auto prompt = container->resolve<IScreenPromptManager>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt, container->resolve<IScreenPromptManager>());
    EXPECT_FALSE(prompt->IsEnabled(IScreenPromptManager::BeforeSelection));

    int calls = 0;
    // No event loop runs between this call and the check, so a count of 1 means that the callback
    // was called inside Show.
    prompt->Show(IScreenPromptManager::BeforeSelection, [&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
    // Calling an empty std::function throws std::bad_function_call, so Show has to test the
    // callback first. The count stays at 1 because the earlier callback must not be called again
    // either.
    prompt->Show(IScreenPromptManager::BeforeSelection, std::function<void()>());
    EXPECT_EQ(calls, 1);
}

// The feedback and tutorial libraries register their own services, weak singletons that replace
// the stand-bys; the feedback service finds every collaborator in the program's container.
TEST(ServiceStandBys, TheFeedbackAndTutorialLibrariesReplaceTheirStandBys)
{
    const auto container = Rv::CreateIoCContainer(Rv::ContainerContext());
    const auto feedback = container->resolve<IFeedbackController>();
    // The cast is the proof of replacement: a stand-by would resolve just as well but is not a
    // FeedbackController.
    ASSERT_NE(std::dynamic_pointer_cast<Rv::Service::Feedback::FeedbackController>(feedback), nullptr);
    EXPECT_EQ(feedback, container->resolve<IFeedbackController>());
    feedback->ShouldShowFeedbackDialog(); // a fresh profile: nothing is offered, nothing shown
    const auto hardwareId = container->resolve<App::IHardwareIdSource>();
    ASSERT_NE(hardwareId, nullptr);
    EXPECT_EQ(hardwareId, container->resolve<App::IHardwareIdSource>()) << "one source per container";
    EXPECT_EQ(hardwareId->GetHardwareID().size(), 64u);

    const auto tutorials = container->resolve<ITutorialManager>();
    ASSERT_NE(std::dynamic_pointer_cast<Rv::Service::Tutorial::TutorialManager>(tutorials), nullptr);
    EXPECT_EQ(tutorials, container->resolve<ITutorialManager>());
    for (const auto type : {ITutorialManager::Onboarding, ITutorialManager::TrayIcon})
        EXPECT_TRUE(tutorials->IsAvailable(type));

    // It finds its collaborators in the program's container: the tray tip runs once the loop
    // does (no tray here, so no balloon) and reports done.
    bool finished = false;
    // The callback writes to a local variable by reference, which is valid because this function
    // stays in the loop below until the callback has come or the time is up.
    tutorials->Show(ITutorialManager::TrayIcon, [&finished] { finished = true; });
    QEventLoop loop;
    QTimer poll;
    // The flag is polled instead of quitting from the callback, since a quit() before exec() has
    // no effect and the loop would then go on waiting. With polling it does not matter when the
    // callback comes.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (finished)
            loop.quit();
    });
    poll.start(5);
    // An upper bound of ten seconds: if the callback never comes, the loop still ends and the
    // check of `finished` fails instead of the test hanging.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(finished);
    EXPECT_TRUE(tutorials->WasShownEarlier(ITutorialManager::TrayIcon));
}

// Stands for a library's implementation. The test that uses it looks at the type alone, so the
// methods do as little as the interface allows.
class RealScreenPrompt : public IScreenPromptManager
{
public:
    bool IsEnabled(ScreenPromptType) const override { return true; }
    void Show(ScreenPromptType, const std::function<void()>&) override {}
    void Hide() override {}
};

class RealAgentInformer : public IAgentInformerController
{
public:
    void AddAgentAction(AgentAction) override {}
    void RemoveAgentAction(AgentAction) override {}
};

// A library's registration wins over the stand-by whether it comes before or after it.
TEST(ServiceStandBys, RealRegistrationsReplaceStandBysInEitherOrder)
{
    for (const bool realFirst : {true, false})
    {
        SCOPED_TRACE(realFirst ? "real registration first" : "stand-bys first");
        // A new builder for each pass, so that the registrations of the first order cannot decide
        // the outcome of the second.
        Hypodermic::ContainerBuilder builder;
        // Captures the builder by reference and adds to it when called, so the call has to come
        // before build() to have an effect.
        auto registerReal = [&builder] {
            builder.registerType<RealScreenPrompt>().as<IScreenPromptManager>();
            builder.registerType<RealAgentInformer>().as<IAgentInformerController>();
        };
        if (realFirst)
            registerReal();
        // Adds the program's registrations to the caller's builder, which leaves room for others
        // before and after it. CreateIoCContainer returns a finished container and could not show
        // the order.
        Rv::ConfigureServices(builder, Rv::ContainerContext());
        if (!realFirst)
            registerReal();
        const auto container = builder.build();
        EXPECT_NE(std::dynamic_pointer_cast<RealScreenPrompt>(container->resolve<IScreenPromptManager>()), nullptr);
        EXPECT_NE(std::dynamic_pointer_cast<RealAgentInformer>(container->resolve<IAgentInformerController>()), nullptr);
    }
}

TEST(TrackingRegistrations, StandBysServeAContainerWithoutTheChain)
{
    Hypodermic::ContainerBuilder builder;
    // useIfNone makes a registration a fallback that gives way to another one for the same
    // interface. The builder is filled by hand here because CreateIoCContainer would bring in the
    // tracking chain, and the stubs would never be resolved.
    builder.registerType<Rv::Tracking::StubRvTracker>().as<Rv::Tracking::IRvTracker>().useIfNone();
    builder.registerType<Rv::Tracking::StubStatisticsManager>().as<Rv::Tracking::IStatisticsManager>().useIfNone();
    const auto container = builder.build();
    EXPECT_NE(std::dynamic_pointer_cast<Rv::Tracking::StubRvTracker>(container->resolve<Rv::Tracking::IRvTracker>()),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Rv::Tracking::StubStatisticsManager>(
                  container->resolve<Rv::Tracking::IStatisticsManager>()),
              nullptr);
}

TEST(TrackingRegistrations, TheChainReplacesTheStandBysAndIsOneWhileHeld)
{
    const auto container = Rv::CreateIoCContainer(Rv::ContainerContext());
    const auto tracker = container->resolve<Rv::Tracking::IRvTracker>();
    EXPECT_NE(std::dynamic_pointer_cast<Rv::Tracking::AppCoreRvTracker>(tracker), nullptr);
    EXPECT_EQ(tracker, container->resolve<Rv::Tracking::IRvTracker>());
    // A null cast shows that the manager is not the stub. That there is a manager at all is
    // checked in EmptyContextBuildsACompleteContainer.
    EXPECT_EQ(std::dynamic_pointer_cast<Rv::Tracking::StubStatisticsManager>(
                  container->resolve<Rv::Tracking::IStatisticsManager>()),
              nullptr);
}

// The debug endpoint and the dump file follow the start-up values; the endpoints hear events
// only while the user allows statistics.
TEST(TrackingRegistrations, DisplayStatisticAndDumpFileFollowTheContextAndTheOptOut)
{
    Rv::ContainerContext context;
    context.displayStatistic = true;
    context.statisticDumpFilePath = Lumetra::Testing::TemporaryHome() + "/statistics.jsonl";
    // A dump left by an earlier run would shift the lines read below. Removing a file that does
    // not exist is not an error.
    std::filesystem::remove(context.statisticDumpFilePath.std_path());
    const auto container = Rv::CreateIoCContainer(context);
    const auto settings = container->resolve<Rv::ProductSettings>();
    const auto tracker = container->resolve<Rv::Tracking::IRvTracker>();

    Testing::LogCapture log;
    // The switch is changed after the tracker has been created, so the chain has to look at the
    // setting for each event and not once at creation.
    settings->SetAllowSendStatistics(false);
    tracker->Track(Rv::Tracking::Event("OptedOut", {}));
    // The opt-out silences the debug endpoint but not the dump file: this same event is expected
    // as the first line of the dump below.
    EXPECT_EQ(log.Count("Statistic event: OptedOut"), 0);

    settings->SetAllowSendStatistics(true);
    tracker->Track(Rv::Tracking::Event("OptedIn", {{"k", "v"}}));
    // The event was given only the property "k", so app_version is added on the way through the
    // chain, and it comes first in the logged list.
    EXPECT_EQ(log.Count("Statistic event: OptedIn {app_version="), 1);
    settings->SetAllowSendStatistics(false);

    // The tracker is still alive and may hold the file open, so these reads succeed only if each
    // event is written out as it is tracked.
    std::ifstream dump(context.statisticDumpFilePath.std_path());
    std::string first, second;
    // The dump has one line per event in the order of tracking: OptedOut, then OptedIn. If a line
    // is missing its string stays empty, and the search in it fails the test.
    std::getline(dump, first);
    std::getline(dump, second);
    EXPECT_NE(first.find("\"OptedOut\""), std::string::npos);
    EXPECT_NE(second.find("\"OptedIn\""), std::string::npos);
    EXPECT_NE(second.find("\"session_id\""), std::string::npos);
}

TEST(ApplicationControllerRegistrations, TheHotkeyManagerTakesTheStoredHotkeysOnceAndTheUpdaterFollowsChanges)
{
    const auto container = Rv::CreateIoCContainer(Rv::ContainerContext());
    // The hotkeys are stored before anything resolves the manager, because it takes them over when
    // it is created.
    const auto settings = container->resolve<Rv::HotkeySettings>();
    settings->SetGlobalHotkeyStartStopCapture("Ctrl+Alt+Shift+F5");
    settings->SetGlobalHotkeyTakeScreenshot("");

    // The guard needs the manager, which is created first with the stored hotkeys.
    const auto guard = container->resolve<Rv::GlobalHotkeyGuard>();
    EXPECT_EQ(guard, container->resolve<Rv::GlobalHotkeyGuard>());
    const auto manager = container->resolve<Rv::GlobalHotkeyManager>();
    // Two entries for three settings: the start/stop keys set above, and the pause/resume keys,
    // which this test leaves as they were. The screenshot hotkey was stored as an empty string and
    // therefore has no entry at all.
    const std::map<QString, QKeySequence> stored = {
        {Rv::Hotkey::CAPTURE_START_STOP, QKeySequence::fromString("Ctrl+Alt+Shift+F5", QKeySequence::PortableText)},
        {Rv::Hotkey::CAPTURE_PAUSE_RESUME, QKeySequence::fromString("Ctrl+Shift+F9", QKeySequence::PortableText)}};
    EXPECT_EQ(manager->GetHotkeys(), stored);
    // Removing a hotkey from the manager alone makes a second take-over visible: if resolving
    // again read the settings once more, Ctrl+Shift+F9 would be back.
    manager->UnregisterHotkey(Rv::Hotkey::CAPTURE_PAUSE_RESUME);
    EXPECT_EQ(container->resolve<Rv::GlobalHotkeyManager>(), manager);
    EXPECT_TRUE(manager->GetHotkey(Rv::Hotkey::CAPTURE_PAUSE_RESUME).isEmpty());

    const auto updater = container->resolve<Rv::Hotkey::HotkeySettingsUpdater>();
    EXPECT_EQ(updater, container->resolve<Rv::Hotkey::HotkeySettingsUpdater>());
    // The manager does not read the settings again by itself, so the new keys can reach it only
    // through the updater, which has to exist before the change.
    settings->SetGlobalHotkeyTakeScreenshot("Ctrl+Shift+F8");
    EXPECT_EQ(manager->GetHotkey(Rv::Hotkey::TAKE_SCREENSHOT), QKeySequence("Ctrl+Shift+F8"));

    // Puts the start/stop hotkey back to its default, so that the value chosen here does not stay
    // in the settings.
    settings->SetGlobalHotkeyStartStopCapture(Rv::HotkeySettings::GetDefaulGlobalStartStopCaptureHotkey());
}

TEST(ApplicationControllerRegistrations, TheGatewayIsOneObjectUnderItsThreeTypes)
{
    const auto container = Rv::CreateIoCContainer(Rv::ContainerContext());
    const auto gateway = container->resolve<Rv::ExternalStimulusGateway>();
    ASSERT_NE(gateway, nullptr);
    // Each interface pointer is cast back to the concrete class, so that addresses of the same
    // type are compared. An object of another class would give null, which cannot equal the
    // gateway asserted above.
    EXPECT_EQ(dynamic_cast<Rv::ExternalStimulusGateway*>(container->resolve<ExternalStimulus::IGateway>().get()),
              gateway.get());
    EXPECT_EQ(dynamic_cast<Rv::ExternalStimulusGateway*>(container->resolve<Rv::IExternalStimulusHandler>().get()),
              gateway.get());
    EXPECT_EQ(container->resolve<Rv::ExternalStimulusGateway>(), gateway);
}
}

// The social protocol library's factory replaces the stand-in: every online service has a
// client, signed out in a fresh profile.
TEST(ServiceStandBys, TheSocialProtocolLibraryBuildsTheOnlineServicesClients)
{
    const auto container = Rv::CreateIoCContainer(Rv::ContainerContext());
    EXPECT_NE(std::dynamic_pointer_cast<Social::SocialProtocolFactory>(container->resolve<Rv::ISocialProtocolFactory>()),
              nullptr);
    const auto social = container->resolve<Rv::SocialSettings>();
    ASSERT_NE(social, nullptr);
    // These three assertions guard the calls below, which go through the same pointers.
    ASSERT_NE(social->YouTubeProtocol(), nullptr);
    ASSERT_NE(social->GoogleDriveProtocol(), nullptr);
    ASSERT_NE(social->KorvelCloudProtocol(), nullptr);
    EXPECT_FALSE(social->YouTubeProtocol()->IsAuthenticated());
    EXPECT_FALSE(social->GoogleDriveProtocol()->IsAuthenticated());
    EXPECT_FALSE(social->KorvelCloudProtocol()->IsAuthenticated());
}
