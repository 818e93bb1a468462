#include "Korvel/Rv/ExternalStimulusGateway.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace
{
using namespace Korvel;
using ExternalStimulus::Action;
using Strings = std::vector<std::string>;

struct GatewayFixture : testing::Test
{
    GatewayFixture()
    {
        gateway.RegisterActionHandler(&journal, [this](const Action& action) {
            const auto value = action.parameters.find("value");
            journal.push_back(action.name + (value != action.parameters.end() ? "=" + value->second : ""));
        });
    }

    Action Named(const std::string& name, const std::string& value = std::string())
    {
        Action action{name, {}, [this, name] { journal.push_back("perform " + name); }};
        if (!value.empty())
            action.parameters["value"] = value;
        return action;
    }

    Testing::SettingsStores stores;
    std::shared_ptr<Rv::GlobalHotkeyGuard> hotkeyGuard = std::make_shared<Rv::GlobalHotkeyGuard>(
        std::make_shared<Rv::GlobalHotkeyManager>(), std::make_shared<Rv::HotkeySettings>(stores.application));
    Rv::ExternalStimulusGateway gateway{hotkeyGuard};
    Strings journal;
};

TEST_F(GatewayFixture, WithNothingHoldingAPostIsHandledAtOnceByEveryHandlerThenPerformed)
{
    int second = 0;
    gateway.RegisterActionHandler(&second, [&second](const Action&) { ++second; });
    gateway.Post(Named("RECORD_SCHEDULE"));
    EXPECT_EQ(journal, (Strings{"RECORD_SCHEDULE", "perform RECORD_SCHEDULE"}));
    EXPECT_EQ(second, 1);

    gateway.UnregisterActionHandler(&second);
    gateway.Post(Action{"UPDATE_CHECK", {}, {}});
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(gateway.GetQueuedActionNames().empty());
}

TEST_F(GatewayFixture, EachHoldKeepsPostsWaitingUntilItEndsAndAnExecRuns)
{
    std::optional<Core::ScopedFunctionCall> quitGuard;
    struct Hold
    {
        const char* name;
        std::function<void()> take;
        std::function<void()> release;
    };
    const Hold holds[] = {
        {"actions", [&] { gateway.BlockActions(); }, [&] { gateway.UnblockActions(); }},
        {"selection", [&] { gateway.BlockSelectionActions(); }, [&] { gateway.UnblockSelectionActions(); }},
        {"dialog", [&] { gateway.BlockDialogActions(); }, [&] { gateway.UnblockDialogActions(); }},
        {"hotkey guard", [&] { hotkeyGuard->Lock(); }, [&] { hotkeyGuard->Unlock(); }},
        {"quit guard", [&] { quitGuard.emplace(gateway.CreateQuitGuard()); }, [&] { quitGuard.reset(); }},
    };
    for (const Hold& hold : holds)
    {
        SCOPED_TRACE(hold.name);
        journal.clear();
        hold.take();
        gateway.Post(Named("RECORD_SCHEDULE"));
        gateway.ExecActions();
        gateway.ExecSelectionActions();
        gateway.ExecDialogActions();
        EXPECT_TRUE(journal.empty());
        EXPECT_EQ(gateway.GetQueuedActionNames(), Strings{"RECORD_SCHEDULE"});

        hold.release();
        EXPECT_TRUE(journal.empty());
        gateway.ExecDialogActions();
        EXPECT_EQ(journal, (Strings{"RECORD_SCHEDULE", "perform RECORD_SCHEDULE"}));
    }
}

TEST_F(GatewayFixture, WaitingActionsRunFirstInFirstOutWithALaterDuplicateReplacingTheEarlierOne)
{
    gateway.BlockSelectionActions();
    gateway.Post(Named("A", "1"));
    gateway.Post(Named("B"));
    gateway.Post(Named("A", "2"));
    gateway.Post(Named("C"));
    EXPECT_EQ(gateway.GetQueuedActionNames(), (Strings{"B", "A", "C"}));

    gateway.UnblockSelectionActions();
    gateway.ExecSelectionActions();
    EXPECT_EQ(journal, (Strings{"B", "perform B", "A=2", "perform A", "C", "perform C"}));
}

TEST_F(GatewayFixture, ModuleDeactivationLiftsTheSelectionBlockOnly)
{
    gateway.BlockSelectionActions();
    gateway.OnModuleDeactivating();
    gateway.Post(Named("A"));
    EXPECT_EQ(journal, (Strings{"A", "perform A"}));

    // An open dialog's block stays until the dialog lifts it.
    gateway.BlockDialogActions();
    gateway.OnModuleDeactivating();
    gateway.Post(Named("D"));
    EXPECT_EQ(gateway.GetQueuedActionNames(), Strings{"D"});
    gateway.UnblockDialogActions();
    gateway.ExecDialogActions();
    EXPECT_EQ(gateway.GetQueuedActionNames(), Strings{});

    gateway.BlockActions();
    gateway.OnModuleDeactivating();
    gateway.Post(Named("B"));
    EXPECT_EQ(gateway.GetQueuedActionNames(), Strings{"B"});
}

TEST_F(GatewayFixture, QuittingDropsWaitingActionsAndAQuitGuardMayOutliveTheGateway)
{
    auto gatewayOfItsOwn = std::make_unique<Rv::ExternalStimulusGateway>(hotkeyGuard);
    Core::ScopedFunctionCall quitGuard = gatewayOfItsOwn->CreateQuitGuard();
    int handled = 0;
    gatewayOfItsOwn->RegisterActionHandler(&handled, [&handled](const Action&) { ++handled; });
    gatewayOfItsOwn->Post(Named("A"));
    gatewayOfItsOwn->OnApplicationQuit();
    EXPECT_TRUE(gatewayOfItsOwn->GetQueuedActionNames().empty());
    gatewayOfItsOwn->ExecActions();
    EXPECT_EQ(handled, 0);
    gatewayOfItsOwn.reset();
}

TEST_F(GatewayFixture, AHandlerUnregisteredDuringADispatchIsNotCalled)
{
    int late = 0;
    const int remover = 0;
    gateway.RegisterActionHandler(&remover, [&](const Action&) { gateway.UnregisterActionHandler(&late); });
    gateway.RegisterActionHandler(&late, [&late](const Action&) { ++late; });
    gateway.Post(Named("A"));
    EXPECT_EQ(late, 0);
    EXPECT_THROW(Rv::ExternalStimulusGateway(nullptr), std::logic_error);
}
}
