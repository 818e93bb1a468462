#include "ActionsController/ActionsController.h"

#include "Korvel/App/CustomizationManager.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QSignalSpy>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using Korvel::Rv::UI::Action::ActionContext;
using Korvel::Rv::UI::ActionsController::ActionsController;

namespace
{
// The compiled customization, counting the calls that mark the controls.
class CountingCustomization : public Korvel::App::CustomizationManager
{
public:
    CountingCustomization()
        : CustomizationManager("ActionsControllerTests-none.ini")
    {
    }
    void UpdateControls(QObject* root) const override
    {
        ++calls;
        lastRoot = root;
        if (failure)
            throw std::runtime_error("customization unreadable");
    }
    mutable int calls = 0;
    bool failure = false;
    mutable QObject* lastRoot = nullptr;
};

class MockStatistics : public Korvel::Rv::Tracking::IStatisticsManager
{
public:
    MOCK_METHOD(void, AttachAllTopLevelWindows, (), (override));
    MOCK_METHOD(void, AttachQObject, (QObject*), (override));
    MOCK_METHOD(void, AttachQObject, (QObject*, QObject*), (override));
    MOCK_METHOD(void, AttachInstances, (), (override));
};

std::function<QString()> Text(const QString& text)
{
    return [text] { return text; };
}
}

class ActionsControllerTest : public testing::Test
{
protected:
    std::shared_ptr<CountingCustomization> customization = std::make_shared<CountingCustomization>();
    std::shared_ptr<testing::NiceMock<MockStatistics>> statistics =
        std::make_shared<testing::NiceMock<MockStatistics>>();
};

TEST_F(ActionsControllerTest, NullCollaboratorsAreRefused)
{
    try
    {
        ActionsController controller(nullptr, statistics);
        FAIL();
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ("NotNull can not initialized by null", error.what());
    }
    EXPECT_THROW(ActionsController(customization, nullptr), std::logic_error);
}

TEST_F(ActionsControllerTest, FirstRegistrationOfAnIdWinsAndTriggersReportTheId)
{
    EXPECT_CALL(*statistics, AttachQObject(testing::A<QObject*>())).Times(2);
    int secondHandlerCalls = 0;
    ActionsController controller({{"ActionStop", Text("Stop"), QKeySequence("Ctrl+S")},
                                  {"ActionStop", [&] { ++secondHandlerCalls; return QString("Other"); }, QKeySequence()},
                                  {"ActionPause", Text("Pause"), QKeySequence()}},
                                 customization, statistics);
    EXPECT_EQ(1, customization->calls);
    EXPECT_EQ(&controller, customization->lastRoot);

    QAction* stop = controller.GetActionById("ActionStop");
    ASSERT_NE(nullptr, stop);
    EXPECT_EQ("ActionStop", stop->objectName());
    EXPECT_EQ("Stop", stop->text());
    EXPECT_EQ(QKeySequence("Ctrl+S"), stop->shortcut());
    EXPECT_EQ(QAction::NoRole, stop->menuRole());
    EXPECT_TRUE(controller.GetActionById("ActionPause")->shortcut().isEmpty());
    EXPECT_EQ(nullptr, controller.GetActionById("ActionUnknown"));
    EXPECT_EQ(0, secondHandlerCalls);

    QSignalSpy triggered(&controller, &ActionsController::ActionTriggered);
    stop->trigger();
    controller.GetActionById("ActionPause")->trigger();
    ASSERT_EQ(2, triggered.count());
    EXPECT_EQ("ActionStop", triggered.at(0).at(0).toString());
    EXPECT_EQ("ActionPause", triggered.at(1).at(0).toString());
}

TEST_F(ActionsControllerTest, EnablingByIdReachesActionsAndAttachedMenus)
{
    ActionsController controller({{"ActionStart", Text("Start"), QKeySequence()},
                                  {"ActionQuit", Text("Quit"), QKeySequence()}},
                                 customization, statistics);
    QMenu cursorMenu;
    QMenu startMenu;
    controller.AddMenu("MenuCursor", &cursorMenu);
    controller.AddMenu("MenuCursor", &cursorMenu);
    controller.AddMenu("ActionStart", &startMenu);
    {
        QMenu gone;
        controller.AddMenu("MenuCursor", &gone);
    }

    controller.EnableActions({"ActionStart", "MenuCursor", "Unknown"}, false);
    EXPECT_FALSE(controller.GetActionById("ActionStart")->isEnabled());
    EXPECT_TRUE(controller.GetActionById("ActionQuit")->isEnabled());
    EXPECT_FALSE(cursorMenu.isEnabled());
    EXPECT_FALSE(startMenu.isEnabled());

    controller.EnableActions({"MenuCursor"}, true);
    EXPECT_TRUE(cursorMenu.isEnabled());
    EXPECT_FALSE(controller.GetActionById("ActionStart")->isEnabled());
}

TEST_F(ActionsControllerTest, LanguageChangeRetranslatesEveryActionById)
{
    QString language = "en";
    ActionsController controller({{"ActionB", [&] { return "B-" + language; }, QKeySequence()},
                                  {"ActionA", [&] { return "A-" + language; }, QKeySequence()}},
                                 customization, statistics);
    language = "de";
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&controller, &change);
    EXPECT_EQ("A-de", controller.GetActionById("ActionA")->text());
    EXPECT_EQ("B-de", controller.GetActionById("ActionB")->text());
    EXPECT_EQ(2, customization->calls);

    controller.UpdateActionText("ActionA", Text("Replaced"));
    EXPECT_EQ("Replaced", controller.GetActionById("ActionA")->text());
    controller.Retranslate();
    EXPECT_EQ("Replaced", controller.GetActionById("ActionA")->text());
    controller.UpdateActionText("Unknown", Text("ignored"));
}

TEST_F(ActionsControllerTest, AnEmptyControllerDoesNotMarkControlsOnLanguageChange)
{
    ActionsController controller(customization, statistics);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&controller, &change);
    EXPECT_EQ(0, customization->calls);
}

TEST_F(ActionsControllerTest, AnEmptyTextFunctionIsRefusedAtCreationAndPropertiesReachEveryAction)
{
    ActionsController controller({{"ActionA", Text("A"), QKeySequence()}}, customization, statistics);
    EXPECT_THROW(controller.CreateAction({"ActionB", nullptr, QKeySequence()}), std::bad_function_call);
    EXPECT_EQ(nullptr, controller.GetActionById("ActionB"));
    EXPECT_EQ(1, controller.findChildren<QAction*>().size()) << "no stray action is left";

    controller.SetPropertiesForAllActions({{"iconVisibleInMenu", "false"}, {"Mode", "Dark"}});
    EXPECT_FALSE(controller.GetActionById("ActionA")->isIconVisibleInMenu());
    EXPECT_EQ("Dark", controller.GetActionById("ActionA")->property("Mode").toString());
}

TEST_F(ActionsControllerTest, AnEmptyTextFunctionIsRefusedAndLanguageChangesNeverThrow)
{
    QString language = "en";
    ActionsController controller({{"ActionA", [&] { return "A-" + language; }, QKeySequence()},
                                  {"ActionB",
                                   [&]() -> QString {
                                       if (language == "de")
                                           throw std::runtime_error("no translation");
                                       return "B-" + language;
                                   },
                                   QKeySequence()},
                                  {"ActionC", [&] { return "C-" + language; }, QKeySequence()}},
                                 customization, statistics);

    // The refused function is not kept: the action's text and its old function stay.
    EXPECT_THROW(controller.UpdateActionText("ActionA", nullptr), std::bad_function_call);
    EXPECT_EQ("A-en", controller.GetActionById("ActionA")->text());
    // A replacement that fails leaves the old function in place too.
    EXPECT_THROW(controller.UpdateActionText("ActionC", [] () -> QString { throw std::runtime_error("x"); }),
                 std::runtime_error);

    language = "de";
    QEvent change(QEvent::LanguageChange);
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&controller, &change));
    EXPECT_EQ("A-de", controller.GetActionById("ActionA")->text());
    EXPECT_EQ("B-en", controller.GetActionById("ActionB")->text()) << "a failing text keeps the old one";
    EXPECT_EQ("C-de", controller.GetActionById("ActionC")->text()) << "actions after a failure are translated";
    EXPECT_EQ(2, customization->calls);
}

TEST_F(ActionsControllerTest, AFailingCustomizationDoesNotLeaveRetranslate)
{
    ActionsController controller({{"ActionA", Text("A"), QKeySequence()}}, customization, statistics);
    customization->failure = true;
    EXPECT_NO_THROW(controller.Retranslate());
}
