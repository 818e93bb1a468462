// The chains of checks and preparations before a recording starts, and how they are built.

#include "Support/AlertRecorder.h"
#include "Support/LinkRecorder.h"
#include "Support/SchedulerRig.h"

#include "Korvel/Rv/CaptureSettings/CaptureSettingsController.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/Module/Capturing/CompositionChecker.h"
#include "Korvel/Rv/Module/Capturing/CompositionPreparer.h"
#include "Korvel/Rv/Module/Capturing/PreStartChains.h"
#include "Korvel/Util/PathUtils.h"
#include "ParentProvider/ParentProvider.h"

#include <Hypodermic/ContainerBuilder.h>

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using namespace Korvel::Rv::Module::Capturing;
using Korvel::Testing::AlertRecorder;
using Korvel::Testing::Journal;
using testing::ElementsAre;
using namespace std::chrono_literals;

// Writes its name to the journal on each Check() and gives a fixed answer, so a test can see which
// checkers ran and in what order. The journal is held by reference and must outlive the checker.
class NotingChecker : public IChecker
{
public:
    NotingChecker(Journal& journal, std::string name, bool answer)
        : m_journal(journal), m_name(std::move(name)), m_answer(answer)
    {
    }
    bool Check() override { return m_journal.push_back(m_name), m_answer; }

private:
    Journal& m_journal;
    std::string m_name;
    bool m_answer;
};

// The counterpart for preparers, with separate answers for the two calls, so that a test can let
// one fail and the other succeed.
class NotingPreparer : public IPreparer
{
public:
    NotingPreparer(Journal& journal, std::string name, bool activates, bool deactivates)
        : m_journal(journal), m_name(std::move(name)), m_activates(activates), m_deactivates(deactivates)
    {
    }
    bool Activate() override { return m_journal.push_back("Activate " + m_name), m_activates; }
    bool Deactivate() override { return m_journal.push_back("Deactivate " + m_name), m_deactivates; }

private:
    Journal& m_journal;
    std::string m_name;
    bool m_activates;
    bool m_deactivates;
};

// Also fixes that a chain without checkers agrees. That first call leaves no entry, so the journal
// holds the second round alone: "disk" refuses and "scheduled" is never asked.
TEST(CompositionChecker, AVetoEndsTheRoundBeforeTheCheckersAfterIt)
{
    Journal journal;
    CompositionChecker chain;
    EXPECT_TRUE(chain.Check());
    chain.Add(std::make_shared<NotingChecker>(journal, "hotkeys", true));
    chain.Add(std::make_shared<NotingChecker>(journal, "disk", false));
    chain.Add(std::make_shared<NotingChecker>(journal, "scheduled", true));
    EXPECT_FALSE(chain.Check());
    EXPECT_THAT(journal, ElementsAre("hotkeys", "disk"));
}

// "disk" is deactivated although its Activate() never ran, and so is the preparer that failed. A
// preparer in this chain must therefore accept Deactivate() without a successful Activate() before
// it.
TEST(CompositionPreparer, AFailedPreparationDeactivatesEveryPreparer)
{
    Journal journal;
    CompositionPreparer chain;
    chain.Add(std::make_shared<NotingPreparer>(journal, "composition", false, true));
    chain.Add(std::make_shared<NotingPreparer>(journal, "disk", true, true));
    EXPECT_FALSE(chain.Activate());
    EXPECT_THAT(journal, ElementsAre("Activate composition", "Deactivate composition", "Deactivate disk"));
}

// The first preparer's failure must not cut the loop short: "disk" is still deactivated and the
// chain returns false afterwards. Deactivation runs in the order of adding, not in reverse.
TEST(CompositionPreparer, DeactivationReachesEveryPreparerAndTellsWhetherAllSucceeded)
{
    Journal journal;
    CompositionPreparer chain;
    chain.Add(std::make_shared<NotingPreparer>(journal, "composition", true, false));
    chain.Add(std::make_shared<NotingPreparer>(journal, "disk", true, true));
    EXPECT_TRUE(chain.Activate());
    EXPECT_FALSE(chain.Deactivate());
    EXPECT_THAT(journal,
                ElementsAre("Activate composition", "Activate disk", "Deactivate composition", "Deactivate disk"));
}

// The chains the recording state runs, built from a container with the program's collaborators.
// Without an X display every registered hotkey collides, so the hotkey check always asks.
class PreStartChainsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here skips the test body, but TearDown still runs.
        ASSERT_TRUE(m_results.isValid());
        m_rig.settings.paths->SetResultsFolderPath(m_results.path());
        // A fixed noon makes the time in the schedule's alert predictable.
        m_rig.clock->now = Korvel::Rv::QDateTimeToTimePoint(QDateTime(QDate(2025, 3, 3), QTime(12, 0, 0)));
        m_rig.scheduler->SetEnabled(true);
        // Gives the hotkey check something to collide with; the "You have set" alert in the
        // checker test depends on it.
        m_hotkeys->RegisterHotkey(QStringLiteral("StartStopCapture"), QKeySequence(QStringLiteral("Ctrl+Shift+F10")));
        // The provider is global and captures this fixture, so TearDown has to remove it before
        // the fixture is destroyed. It reads m_freeBytes at each call, which lets a test change
        // the free space after a chain has been built.
        Korvel::Util::SetAvailableDiskSpaceProvider([this](const Korvel::ioPath&) { return m_freeBytes; });

        const auto& s = m_rig.settings;
        Hypodermic::ContainerBuilder builder;
        // The container gets the fixture's own objects, so changes a test makes through m_rig or
        // m_hotkeys reach the chains. Those registered with as<> are offered under their
        // interface.
        builder.registerInstance(m_hotkeys);
        builder.registerInstance(m_links.links).as<Korvel::App::ILinksManager>();
        builder.registerInstance(std::make_shared<Korvel::Rv::UI::ParentProvider>());
        builder.registerInstance(s.paths);
        builder.registerInstance(m_rig.scheduler).as<Korvel::Rv::IScheduler>();
        builder.registerInstance(m_rig.clock).as<Korvel::Time::ISystemClock>();
        builder.registerInstance(s.lookAndFeel).as<Korvel::App::ILookAndFeelManager>();
        builder
            .registerInstance(std::make_shared<Korvel::Rv::CaptureSettingsController>(
                s.audio, s.cursor, s.general, s.keyboard, s.video, s.webCamera, s.streaming))
            .as<Korvel::Rv::ICaptureSettingsController>();
        builder.registerInstance(m_rig.stores.application).as<Korvel::App::ISettingsManager>();
        m_container = builder.build();
    }
    void TearDown() override { Korvel::Util::SetAvailableDiskSpaceProvider({}); }

    // The texts of the alerts, shortened to their first words.
    static std::vector<std::string> Asked(const AlertRecorder& recorder)
    {
        std::vector<std::string> asked;
        // Fields 0 to 2 are the first three words, enough to tell the alerts apart without fixing
        // their full wording.
        for (const auto& alert : recorder.alerts)
            asked.push_back(alert.text.section(' ', 0, 2).toStdString());
        return asked;
    }

    QTemporaryDir m_results;
    Korvel::Testing::SchedulerRig m_rig;
    Korvel::Testing::LinkRecorder m_links;
    std::shared_ptr<Korvel::Rv::GlobalHotkeyManager> m_hotkeys = std::make_shared<Korvel::Rv::GlobalHotkeyManager>();
    // Enough for the disk check to pass; the tests lower it to 1000 to make it refuse.
    std::int64_t m_freeBytes = 300000000;
    std::shared_ptr<Hypodermic::Container> m_container;
};

TEST_F(PreStartChainsTest, TheChecksRunHotkeysDiskThenScheduleAndStopAtTheFirstRefusal)
{
    // Set before both blocks, so the missing schedule alert in the first one cannot come from an
    // empty schedule.
    m_rig.scheduler->SetSchedule({m_rig.Record(1h)});
    {
        // The answers match the alerts in order: "Continue" passes the hotkey question, "Cancel"
        // answers the disk alert. Each block has its own recorder, so no alerts carry over.
        AlertRecorder alerts({"Continue", "Cancel"});
        m_freeBytes = 1000;
        EXPECT_FALSE(CreatePrepareCaptureChecker(*m_container)->Check());
        // The disk refused, so the schedule was not looked at.
        EXPECT_THAT(Asked(alerts), ElementsAre("You have set", "Could not start"));
    }
    {
        AlertRecorder alerts({"Continue", "Start Capture"});
        m_freeBytes = 300000000;
        EXPECT_TRUE(CreatePrepareCaptureChecker(*m_container)->Check());
        // 13:00:00 is the fixture's noon plus the hour passed to Record.
        EXPECT_THAT(Asked(alerts), ElementsAre("You have set", "Comrade through 13:00:00"));
    }
}

// One preparer is activated twice, with only the free space changed in between. The single alert
// expected at the end covers both calls, so it also shows that the first activation asked nothing.
TEST_F(PreStartChainsTest, ThePreparationsReadTheDiskWhenActivated)
{
    AlertRecorder alerts(QStringLiteral("Cancel"));
    auto preparer = CreateCapturePreparer(*m_container);
    EXPECT_TRUE(preparer->Activate());
    m_freeBytes = 1000;
    // Built before the disk filled up, the chain still reads the disk at activation.
    EXPECT_FALSE(preparer->Activate());
    EXPECT_THAT(Asked(alerts), ElementsAre("Could not start"));
}
}
