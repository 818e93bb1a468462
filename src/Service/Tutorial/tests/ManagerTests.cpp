// The tutorial manager through the container: its weak-singleton registration, the shown flags
// in the settings, the guards around a running tutorial, unknown types, Hide and a second Show.

#include "TutorialTestSupport.h"

#include "DesktopCanvas/IDesktopView.h"
#include "DesktopCanvas/IUser.h"

#include "Korvel/Testing/Settings/LogCapture.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "Tutorial/Factory.h"
#include "Tutorial/TutorialManager.h"

#include <QEventLoop>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
using namespace TutorialTesting;

const char ONBOARDING_KEY[] = "Rv/Tutorial/onboarding_was_shown";
const char TRAY_TIP_KEY[] = "Rv/Tutorial/tray_info_was_shown";
constexpr int WAIT_MS = 10000;

const Journal GUARDS_TAKEN = {"Lock", "BlockActions", "BlockSelectionActions"};
const Journal GUARDS_TAKEN_AND_RELEASED = {"Lock",           "BlockActions",          "BlockSelectionActions",
                                           "UnblockSelectionActions", "UnblockActions", "Unlock"};

class ManagerTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { Rv::InstanceRegistry::Initialize(); }
    static void TearDownTestSuite() { Rv::InstanceRegistry::Deinitialize(); }

    // Runs an event loop (as the application's) until `done` holds.
    static bool RunLoopUntil(const std::function<bool()>& done)
    {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        poll.start(5);
        QTimer::singleShot(WAIT_MS, &loop, &QEventLoop::quit);
        loop.exec();
        return done();
    }

    TutorialEnvironment env;
};

TEST_F(ManagerTest, OneManagerLivesWhileHeldAndIsFoundInTheRegistryMeanwhile)
{
    auto first = env.Manager();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, env.Manager());
    EXPECT_EQ(Rv::InstanceRegistry::Instance()->Find<ITutorialManager>(), first.get());
    for (const auto type : {ITutorialManager::Onboarding, ITutorialManager::TrayIcon})
    {
        EXPECT_TRUE(first->IsAvailable(type));
        EXPECT_FALSE(first->WasShownEarlier(type));
    }

    first.reset();
    EXPECT_EQ(Rv::InstanceRegistry::Instance()->Count<ITutorialManager>(), 0u);
    auto second = env.Manager();
    EXPECT_EQ(Rv::InstanceRegistry::Instance()->Count<ITutorialManager>(), 1u);
    second->Hide(ITutorialManager::Onboarding); // nothing runs: nothing happens
    EXPECT_TRUE(env.journal.empty());
}

// Before the application's loop runs: the flag is stored at once, the slides come with the loop,
// the guards hold for the whole slide show, and the callback runs after it.
TEST_F(ManagerTest, ShowBeforeTheLoopStoresTheFlagAtOnceAndRunsTheSlidesWithTheLoop)
{
    auto manager = env.Manager();
    SlideJournal slides;
    manager->RegisterEventHandler(&slides);
    int finished = 0;
    Journal guardsWhileShowing;
    long long trayBlocksWhileShowing = -1;
    slides.onShow = [&](std::size_t) {
        guardsWhileShowing = env.journal;
        trayBlocksWhileShowing = env.trayBlocker->GetBlockCount();
        QTimer::singleShot(0, [&] { manager->Hide(ITutorialManager::Onboarding); });
    };

    manager->Show(ITutorialManager::Onboarding, [&] { ++finished; });
    EXPECT_TRUE(env.stores.application->GetBool(ONBOARDING_KEY, false));
    EXPECT_TRUE(env.stores.Reopen().application->GetBool(ONBOARDING_KEY, false));
    EXPECT_FALSE(env.stores.application->GetBool(TRAY_TIP_KEY, false));
    EXPECT_TRUE(manager->WasShownEarlier(ITutorialManager::Onboarding));
    EXPECT_TRUE(slides.events.empty());
    EXPECT_TRUE(env.journal.empty());

    ASSERT_TRUE(RunLoopUntil([&] { return finished > 0; }));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(slides.events, std::vector<SlideEvent>{Shown(0)}); // Hide closes without a Close report
    EXPECT_EQ(guardsWhileShowing, GUARDS_TAKEN);
    EXPECT_EQ(trayBlocksWhileShowing, 1);
    EXPECT_EQ(env.journal, GUARDS_TAKEN_AND_RELEASED);
    EXPECT_EQ(env.trayBlocker->GetBlockCount(), 0);
    EXPECT_FALSE(env.hotkeyGuard->IsLocked());
    manager->UnregisterEventHandler(&slides);
}

// From inside the loop the tray tip has come and gone (no tray here: no balloon) before Show
// returns; a second manager over the same settings files knows both tutorials were shown.
TEST_F(ManagerTest, ShowInsideTheLoopReturnsAfterTheTutorialAndTheFlagsSurviveARestart)
{
    auto manager = env.Manager();
    int finished = -1;
    bool done = false;
    QTimer::singleShot(0, [&] {
        manager->Show(ITutorialManager::TrayIcon, [&] { finished = 1; });
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(env.journal, GUARDS_TAKEN_AND_RELEASED);
        manager->Show(ITutorialManager::Onboarding, {}); // ended below through Hide
        done = true;
    });
    QTimer::singleShot(50, [&] { manager->Hide(ITutorialManager::Onboarding); });
    ASSERT_TRUE(RunLoopUntil([&] { return done; }));
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->objectName() == "BaloonWidget" && window->isVisible());

    manager.reset();
    TutorialEnvironment restarted(env.stores.Reopen());
    auto again = restarted.Manager();
    EXPECT_TRUE(again->WasShownEarlier(ITutorialManager::Onboarding));
    EXPECT_TRUE(again->WasShownEarlier(ITutorialManager::TrayIcon));
}

TEST_F(ManagerTest, AnUnknownTypeIsLoggedOnceForEachCallAndStillRunsTheCallback)
{
    auto manager = env.Manager();
    const auto unknown = static_cast<ITutorialManager::TutorialType>(2);
    Testing::LogCapture log;
    EXPECT_TRUE(manager->WasShownEarlier(unknown));
    EXPECT_EQ(log.Count("Unknown tutorial type = 2"), 1);

    int finished = 0;
    manager->Show(unknown, [&] { ++finished; });
    EXPECT_EQ(log.Count("Unknown tutorial type = 2"), 2) << "Show reports it at once";
    ASSERT_TRUE(RunLoopUntil([&] { return finished > 0; }));
    EXPECT_EQ(finished, 1);
    const auto lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const auto& line) { return line.severity == google::GLOG_ERROR; }),
              2);
    EXPECT_EQ(env.journal, GUARDS_TAKEN_AND_RELEASED);
    EXPECT_FALSE(manager->WasShownEarlier(ITutorialManager::Onboarding));
}

// A second Show of the onboarding closes the running slide show first; each callback runs once.
TEST_F(ManagerTest, ASecondShowClosesTheRunningSlideShow)
{
    auto manager = env.Manager();
    SlideJournal slides;
    manager->RegisterEventHandler(&slides);
    std::vector<std::string> finished;
    int shows = 0;
    slides.onShow = [&](std::size_t) {
        if (++shows == 1)
            QTimer::singleShot(0, [&] { manager->Show(ITutorialManager::Onboarding, [&] { finished.push_back("second"); }); });
        else
            QTimer::singleShot(0, [&] { manager->Hide(ITutorialManager::Onboarding); });
    };
    manager->Show(ITutorialManager::Onboarding, [&] { finished.push_back("first"); });
    ASSERT_TRUE(RunLoopUntil([&] { return finished.size() == 2; }));
    EXPECT_EQ(finished, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(slides.events, (std::vector<SlideEvent>{Shown(0), Shown(0)}));
    EXPECT_EQ(env.trayBlocker->GetBlockCount(), 0);
    EXPECT_FALSE(env.hotkeyGuard->IsLocked());
    manager->UnregisterEventHandler(&slides);
}

// The launcher may let the manager go while the slides run: the show still ends in order.
TEST_F(ManagerTest, TheManagerMayGoAwayWhileTheSlidesRun)
{
    auto manager = env.Manager();
    SlideJournal slides;
    manager->RegisterEventHandler(&slides);
    int finished = 0;
    slides.onShow = [&](std::size_t) {
        QTimer::singleShot(0, [&] {
            manager->UnregisterEventHandler(&slides);
            manager.reset();
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(env.container->resolve<Rv::Service::DesktopCanvas::IDesktopView>()->GetUser()->GetScene(),
                                        &escape);
        });
    };
    manager->Show(ITutorialManager::Onboarding, [&] { ++finished; });
    ASSERT_TRUE(RunLoopUntil([&] { return finished > 0; }));
    EXPECT_EQ(Rv::InstanceRegistry::Instance()->Count<ITutorialManager>(), 0u);
    EXPECT_EQ(env.journal, GUARDS_TAKEN_AND_RELEASED);
}

// The launcher let the manager go before the application's loop ran its start job: nothing is
// shown, and the callback still runs.
TEST_F(ManagerTest, AManagerGoneBeforeItsStartJobStillRunsTheCallback)
{
    auto manager = env.Manager();
    int finished = 0;
    manager->Show(ITutorialManager::Onboarding, [&] { ++finished; });
    manager.reset();
    ASSERT_TRUE(RunLoopUntil([&] { return finished > 0; }));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(env.journal.empty());
}

// A collaborator missing from the container fails the start job inside the event loop: the
// failure is logged, the program goes on and the callback runs.
TEST_F(ManagerTest, AStartJobThatFailsInTheLoopIsLoggedAndTheCallbackRuns)
{
    Hypodermic::ContainerBuilder builder;
    builder.addRegistrations(Rv::Service::DesktopCanvas::Register());
    builder.registerInstance(env.stores.application).as<Rv::IApplicationSettingsManager>();
    const auto manager = std::make_shared<Rv::Service::Tutorial::TutorialManager>(
        std::make_shared<Rv::Service::Tutorial::Factory>(builder.build()));
    Testing::LogCapture log;
    int finished = 0;
    manager->Show(ITutorialManager::TrayIcon, [&] { ++finished; });
    ASSERT_TRUE(RunLoopUntil([&] { return finished > 0; }));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(log.Count("the tutorial could not be shown"), 1);
}
}
