// The module activated at the program's start with a run state: a normal start (0) and a start by
// the sibling video editor (2) open the main configuration, after which a recording goes as
// usual; an unknown run state (3) does nothing. (The hidden start, 1, has tests of its own.)

#include "RecordingModuleRig.h"

#include "AreaSelector/ISelector.h"
#include "Korvel/Rv/Module/ActivationContext.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;
using Testing::RecordingModuleRig;

struct RunStateCase
{
    int runState;
    bool opensMainConfiguration;
};

void PrintTo(const RunStateCase& test, std::ostream* out)
{
    *out << "run state " << test.runState;
}

class RunStateTest : public testing::TestWithParam<RunStateCase>
{
};

TEST_P(RunStateTest, OpensTheMainConfigurationOrDoesNothing)
{
    const RunStateCase& test = GetParam();
    RecordingModuleRig rig;
    const auto selector = rig.factory->GetAreaSelector();

    rig.module->Activate(Rv::Module::ActivationContext(static_cast<Rv::Module::RunState>(test.runState)));
    // The main configuration shows the configuring state (the area over the desktop) or, where
    // there is nothing to configure, hands back to the launcher.
    const auto answered = [&] { return selector->IsVisible() || !rig.handler.requests.empty(); };
    if (!test.opensMainConfiguration)
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_FALSE(rig.module->IsActivated());
        EXPECT_FALSE(answered());
        return;
    }
    EXPECT_TRUE(rig.module->IsActivated());
    EXPECT_TRUE(QTest::qWaitFor(answered, RecordingModuleRig::WAIT_MS));

    rig.handler.requests.clear();
    rig.module->Activate(Rv::Module::ActivationContext(static_cast<Rv::Module::RunState>(test.runState)));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.handler.requests.empty()) << "a second activation opens nothing more";

    ASSERT_TRUE(rig.Activate("Capture-FullscreenCapture"));
    ASSERT_TRUE(rig.WaitUntilRecordingControllable()) << "a recording goes as usual";
    rig.module->StopCapture();
    EXPECT_EQ(rig.handler.requests.front(), "OnCapturingStopped(project)");
    EXPECT_EQ(rig.Files().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(RunStates, RunStateTest,
                         testing::Values(RunStateCase{0, true}, RunStateCase{2, true}, RunStateCase{3, false}),
                         [](const testing::TestParamInfo<RunStateCase>& info) {
                             return "RunState" + std::to_string(info.param.runState);
                         });
}
