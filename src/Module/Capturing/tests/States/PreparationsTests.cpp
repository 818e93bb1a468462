// The preparations made before a recording's engine starts are undone by the very chain that
// made them, once, however the recording ends; an undoing that fails never leaves the recording
// state's destructor. A recording state of the program's composition root with a preparer
// factory of the test's (the media core, the test's own X server).

#include "MachineChanges.h"
#include "RecordingModuleRig.h"

#include "ModuleFactory/Factory.h"
#include "Preset/Preset.h"
#include "States/Capturing.h"
#include "States/CapturingServices.h"

#include "Korvel/Rv/CaptureSettings/ICaptureSettingsController.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/Testing/LogCapture.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace
{
using namespace Korvel;
using Rv::Module::Capturing::Capturing;
using Rv::Module::Capturing::IPreparer;
using Rv::Module::Capturing::Preset;
using Testing::MachineChanges;
using Testing::RecordingModuleRig;

// What happened to the chains a preparer factory built, in order ("build 1", "activate 1", ...).
struct ChainJournal
{
    std::vector<std::string> events;
    // From this many chains on, the factory throws instead of building one (as the module's
    // factory does once it is gone).
    int buildsAllowed = 1000;
    bool deactivationThrows = false;
};

class NotedChain : public IPreparer
{
public:
    NotedChain(ChainJournal& journal, int number)
        : m_journal(journal)
        , m_number(std::to_string(number))
    {
    }
    bool Activate() override { return m_journal.events.push_back("activate " + m_number), true; }
    bool Deactivate() override
    {
        m_journal.events.push_back("deactivate " + m_number);
        if (m_journal.deactivationThrows)
            throw std::runtime_error("the preparation cannot be undone");
        return true;
    }

private:
    ChainJournal& m_journal;
    std::string m_number;
};

// A recording state whose preparations are noted in the journal.
std::unique_ptr<Capturing> NotedState(RecordingModuleRig& rig, ChainJournal& journal)
{
    Rv::Module::Capturing::CapturingServices services = rig.factory->CreateCapturingServices();
    auto built = std::make_shared<int>(0);
    services.preparerFactory = [&journal, built]() -> std::unique_ptr<IPreparer> {
        if (*built >= journal.buildsAllowed)
            throw std::bad_function_call();
        ++*built;
        journal.events.push_back("build " + std::to_string(*built));
        return std::make_unique<NotedChain>(journal, *built);
    };
    return std::make_unique<Capturing>(services, false);
}

// The whole primary screen at once, without the checks (a silent recording).
std::unique_ptr<Preset> FullScreenPreset(RecordingModuleRig& rig)
{
    auto preset = std::make_unique<Preset>("FullscreenCapture", std::map<std::string, std::function<std::string()>>(),
                                           nullptr);
    preset->SetAct(Preset::Record);
    preset->SetArea(Preset::Area{Preset::FixedRect, QGuiApplication::primaryScreen()->geometry()});
    preset->SetSilent(true);
    const auto settings = rig.container->resolve<Rv::ICaptureSettingsController>();
    preset->SetCaptureSettingsGetter([settings] { return settings->GetCaptureSettings(); });
    return preset;
}

enum class Ending
{
    // The user stops the running recording.
    Stopped,
    // The state goes (the module was left) before its engine started.
    DeletedBeforeTheEngineStarted,
};

struct EndingCase
{
    const char* name;
    Ending ending;
};

void PrintTo(const EndingCase& test, std::ostream* out)
{
    *out << test.name;
}

class PreparationsTest : public testing::TestWithParam<EndingCase>
{
};

TEST_P(PreparationsTest, TheChainThatPreparedIsTheOneUndoneOnce)
{
    MachineChanges machine;
    RecordingModuleRig rig;
    ChainJournal journal;
    std::unique_ptr<Capturing> state = NotedState(rig, journal);
    const auto preset = FullScreenPreset(rig);

    ASSERT_TRUE(state->ActivatePreset(*preset));
    EXPECT_EQ(journal.events, (std::vector<std::string>{"build 1", "activate 1"}));
    if (GetParam().ending == Ending::Stopped)
    {
        ASSERT_TRUE(QTest::qWaitFor([&state] { return state->IsRecording(); }, RecordingModuleRig::WAIT_MS));
        state->StopCapture();
        EXPECT_EQ(journal.events, (std::vector<std::string>{"build 1", "activate 1", "deactivate 1"}));
    }
    state.reset();
    EXPECT_EQ(journal.events, (std::vector<std::string>{"build 1", "activate 1", "deactivate 1"}));
}

INSTANTIATE_TEST_SUITE_P(Endings, PreparationsTest,
                         testing::Values(EndingCase{"Stopped", Ending::Stopped},
                                         EndingCase{"DeletedBeforeTheEngineStarted", Ending::DeletedBeforeTheEngineStarted}),
                         [](const testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

// The state goes before its engine started; the undoing throws and the factory is of no more use:
// the failure is logged, nothing leaves the destructor, and the rest of the tear-down happens.
TEST(Preparations, AnUndoingThatThrowsStaysInsideTheStateAsItGoes)
{
    MachineChanges machine;
    RecordingModuleRig rig;
    ChainJournal journal;
    journal.buildsAllowed = 1;
    journal.deactivationThrows = true;
    std::unique_ptr<Capturing> state = NotedState(rig, journal);
    const auto preset = FullScreenPreset(rig);
    ASSERT_TRUE(state->ActivatePreset(*preset));
    ASSERT_TRUE(rig.guard->IsLocked()) << "the start holds the hotkeys";
    Testing::LogCapture log;

    state.reset();

    EXPECT_EQ(journal.events, (std::vector<std::string>{"build 1", "activate 1", "deactivate 1"}));
    EXPECT_EQ(log.Count("the preparation cannot be undone"), 1);
    EXPECT_FALSE(rig.guard->IsLocked()) << "the tear-down went on after the failed undoing";
    EXPECT_FALSE(rig.controller->IsCapturing());
}
}
