/*
 * Exercises the two base classes through small concrete types. HookModule combines the activation
 * logic of AbstractModule with the handler filter of SpecificHandler and records what reaches its
 * own hooks; the two handler classes exist only to be of different kinds. The tests then check the
 * order of hook and flag, and which handlers get through the filter.
 */
#include "Korvel/Rv/Module/AbstractHandler.h"
#include "Korvel/Rv/Module/AbstractModule.h"
#include "Korvel/Rv/Module/ActivationContext.h"
#include "Korvel/Rv/Module/Capturing/IHandler.h"
#include "Korvel/Rv/Module/Launcher/IHandler.h"
#include "Korvel/Rv/Module/Launcher/IModule.h"
#include "Korvel/Rv/Module/SpecificHandler.h"
#include "Korvel/ioPath.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace M = Korvel::Rv::Module;
using ::testing::ElementsAre;

namespace
{
// A launcher-like module that records its hooks and the flag each hook saw.
class HookModule : public M::Launcher::IModule, public M::AbstractModule, public M::SpecificHandler<M::Launcher::IHandler>
{
public:
    std::vector<std::string> calls;
    M::Launcher::IHandler* specific = nullptr;
    // Tells an ignored handler from one passed on again, which the pointer alone could not show.
    int specificCalls = 0;

    void SetSpecificHandler(M::Launcher::IHandler* handler) override
    {
        specific = handler;
        ++specificCalls;
    }

protected:
    // Reads the flag inside the hook, so each recorded string proves whether the flag changed
    // before or after it. The overload with a context is not overridden, which leaves the base's
    // forwarding in play.
    void DoActivate() override { calls.push_back(std::string("DoActivate, active=") + (IsActivated() ? "1" : "0")); }
    void DoDeactivate() override { calls.push_back(std::string("DoDeactivate, active=") + (IsActivated() ? "1" : "0")); }
};

// Both bases inherit the common IHandler virtually, so there is one shared copy and
// AbstractHandler's methods fulfil the pure ones that come in through the launcher interface.
// Without virtual inheritance this class would stay abstract.
class LauncherHandler : public M::Launcher::IHandler, public M::AbstractHandler
{
public:
    void CloseRequest() override {}
    void CaptureRequest() override {}
    void EditorRequest() override {}
    void ScreenshotRequest() override {}
    void ShowSettingsDialogPage(SettingsDialogPage) override {}
};

class CapturingHandler : public M::Capturing::IHandler, public M::AbstractHandler
{
public:
    bool CloseRequest() override { return false; }
    void OnCapturingStopped() override {}
    void OnCapturingStopped(const std::shared_ptr<Korvel::Rv::IProject>&, std::function<void()>,
                            std::function<void()>) override
    {
    }
    void OnCapturingCanceled() override {}
    void ShowSettingsDialogPage(SettingsDialogPage) override {}
    void OpenProjectRequest(const Korvel::ioPath&) override {}
    void OnExternalStimulusRecordSchedule() override {}
    void ScreenshotRequest() override {}
};
}

TEST(AbstractModuleTest, HooksRunBeforeTheFlagChanges)
{
    HookModule module;
    EXPECT_FALSE(module.IsActivated());

    module.Activate();
    module.Deactivate();
    module.Activate(M::ActivationContext(M::HiddenInTray)); // the default start-up hook is the plain one

    // The third entry comes from the start-up call, which passed through the context hook into the
    // plain one. It runs at all only because Deactivate had cleared the flag.
    EXPECT_THAT(module.calls, ElementsAre("DoActivate, active=0", "DoDeactivate, active=1", "DoActivate, active=0"));
    EXPECT_TRUE(module.IsActivated());
    EXPECT_TRUE(module.CanQuit());
    EXPECT_TRUE(module.CanBeDeactivated());
}

TEST(SpecificHandlerTest, KeepsOnlyTheHandlerOfItsOwnKind)
{
    HookModule module;
    LauncherHandler launcherHandler;
    CapturingHandler capturingHandler;

    module.SetHandler(&launcherHandler);
    module.SetHandler(&capturingHandler); // another kind: ignored
    EXPECT_EQ(module.specific, &launcherHandler);
    // Still 1: the foreign handler was not passed on, not even as null, so it cannot displace the
    // right one.
    EXPECT_EQ(module.specificCalls, 1);

    // Null has no kind to check and must get through, or the module would keep a pointer to a
    // handler it has been told to drop.
    module.SetHandler(nullptr);
    EXPECT_EQ(module.specific, nullptr);
    EXPECT_EQ(module.specificCalls, 2);
}
