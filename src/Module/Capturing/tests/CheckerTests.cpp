// The checks before a recording starts: free disk space and a scheduled recording nearby.

#include "Support/AlertRecorder.h"
#include "Support/LinkRecorder.h"
#include "Support/SchedulerRig.h"
#include "Support/WhenAlertShows.h"

#include "Capture/Messages.h"
#include "Korvel/Rv/Module/Capturing/DiskSpace.h"
#include "Korvel/Rv/Module/Capturing/ScheduledCapture.h"
#include "Korvel/Util/PathUtils.h"
#include "ParentProvider/ParentProvider.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace Korvel::Rv::Module::Capturing;
using Korvel::Testing::AlertRecorder;
using Korvel::Testing::LinkRecorder;
using Korvel::Testing::SchedulerRig;
using Korvel::Testing::WhenAlertShows;
using namespace std::chrono_literals;

// Two ways out of the low-space alert must open this address: the File Preferences button and the
// link inside the text.
const QString FILES_LINK = QStringLiteral("rvm://ShowSettingsDialog/Files");

// Replaces the application's free-space query with one that answers from m_freeBytes and notes
// each path it was asked about, so a test chooses how full the volume seems and can see which
// folder was measured.
class DiskSpaceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // The lambda holds this fixture's address, so TearDown has to clear the provider before
        // the fixture is destroyed; otherwise a later query would run on a dead object.
        Korvel::Util::SetAvailableDiskSpaceProvider([this](const Korvel::ioPath& path) {
            m_measured.push_back(QString::fromStdString(path.utf8string()));
            return m_freeBytes;
        });
    }
    void TearDown() override { Korvel::Util::SetAvailableDiskSpaceProvider({}); }

    // Builds a fresh check on every call, over the same settings, links and parents, so settings
    // changed by a test beforehand are in place when the check is made.
    DiskSpace MakeCheck() { return DiskSpace(m_settings.paths, m_links.links, m_parents); }

    QTemporaryDir m_folder;
    // Must stay declared before m_settings, which is initialised from it; members are initialised
    // in the order of their declaration.
    Korvel::Testing::SettingsStores m_stores;
    Korvel::Testing::SettingsBundle m_settings{m_stores};
    LinkRecorder m_links;
    std::shared_ptr<Korvel::Rv::UI::ParentProvider> m_parents = std::make_shared<Korvel::Rv::UI::ParentProvider>();
    // Zero unless a test sets it, so a test that leaves it alone gets the not-enough-space
    // refusal.
    std::int64_t m_freeBytes = 0;
    QStringList m_measured;
};

// Pins both sides of the limit: 200000000 bytes are refused and 200000001 are allowed. A negative
// answer gets the invalid destination message, while 0 is an ordinary full disk.
TEST_F(DiskSpaceTest, TheStartNeedsMoreThanTwoHundredMillionFreeBytes)
{
    m_settings.paths->SetResultsFolderPath(m_folder.path());
    enum Refusal
    {
        Allowed,
        NotEnoughSpace,
        InvalidDestination,
    };
    struct Case
    {
        std::int64_t freeBytes;
        Refusal refusal;
    };
    // -1: the volume could not be asked.
    for (const Case& test : {Case{200000000, NotEnoughSpace}, Case{200000001, Allowed}, Case{-1, InvalidDestination},
                             Case{0, NotEnoughSpace}})
    {
        SCOPED_TRACE(test.freeBytes);
        m_freeBytes = test.freeBytes;
        // Created anew for each case, so the alert count below belongs to that case alone. It
        // answers with Cancel.
        AlertRecorder alerts(QStringLiteral("Cancel"));
        DiskSpace check = MakeCheck();
        EXPECT_EQ(check.Check(), test.refusal == Allowed);
        // The preparation checks again, with the same answer and the same alert.
        EXPECT_EQ(check.Activate(), test.refusal == Allowed);
        // Deactivating succeeds even when the activation before it was refused.
        EXPECT_TRUE(check.Deactivate());
        // A refusal gives two alerts, one from Check and one from Activate. The assertion is fatal
        // because the first alert is read right after it.
        ASSERT_EQ(alerts.alerts.size(), test.refusal == Allowed ? 0u : 2u);
        if (test.refusal == Allowed)
            continue;
        const Korvel::Util::ModalRequest& alert = alerts.alerts.front();
        EXPECT_EQ(alert.level, 1);
        EXPECT_TRUE(alert.title.isEmpty());
        EXPECT_TRUE(alert.buttonTexts.contains("File Preferences"));
        EXPECT_TRUE(alert.buttonTexts.contains("Cancel"));
        if (test.refusal == InvalidDestination)
        {
            EXPECT_EQ(alert.text, Korvel::Rv::Messages::GetInvalidDestinationPathMessage());
            continue;
        }
        EXPECT_TRUE(alert.text.startsWith("Could not start recording because there is not enough disk space."));
        EXPECT_TRUE(alert.text.contains("<a href='rvm://ShowSettingsDialog/Files'>File Preferences</a>"));
    }
    // Cancel was the answer to every alert above, so no settings page may have been opened.
    EXPECT_TRUE(m_links.opened.isEmpty());
    EXPECT_TRUE(m_measured.contains(m_folder.path()));
}

TEST_F(DiskSpaceTest, AMissingResultsFolderIsMeasuredOnItsNearestExistingParent)
{
    // Neither Videos nor Lumetra exists in the temporary folder, so the check has to climb two
    // levels before it finds something to measure.
    m_settings.paths->SetResultsFolderPath(m_folder.filePath("Videos/Lumetra/"));
    m_freeBytes = 300000000;
    AlertRecorder alerts;
    EXPECT_TRUE(MakeCheck().Check());
    // Comparing the whole list also proves that the missing levels were not asked about: there is
    // one query, for the folder that exists.
    EXPECT_EQ(m_measured, QStringList{m_folder.path()});
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(DiskSpaceTest, AFolderWithoutAnyExistingParentIsAnInvalidDestination)
{
    // A relative path whose first part is missing leaves no existing folder to climb to. The
    // 300000000 bytes set next would be enough, so the refusal can come only from the path.
    m_settings.paths->SetResultsFolderPath(QStringLiteral("no-such-folder/Lumetra"));
    m_freeBytes = 300000000;
    AlertRecorder alerts(QStringLiteral("Cancel"));
    EXPECT_FALSE(MakeCheck().Check());
    // The refusal is decided before any volume is asked for its free space.
    EXPECT_TRUE(m_measured.isEmpty());
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].text, Korvel::Rv::Messages::GetInvalidDestinationPathMessage());
}

TEST_F(DiskSpaceTest, FilePreferencesOpensTheFilesPageAndStillRefuses)
{
    m_settings.paths->SetResultsFolderPath(m_folder.path());
    AlertRecorder alerts(QStringLiteral("File Preferences"));
    // m_freeBytes is still 0 here, so the alert appears. Choosing the button opens the page but
    // does not count as consent to start.
    EXPECT_FALSE(MakeCheck().Check());
    EXPECT_EQ(m_links.opened, LinkRecorder::AsOpened({FILES_LINK}));
}

TEST_F(DiskSpaceTest, TheLinkInTheTextClosesTheAlertAndOpensTheFilesPage)
{
    m_settings.paths->SetResultsFolderPath(m_folder.path());
    bool linkClicked = false;
    // Set up before Check is called, because the callback has to act on the message box while the
    // alert is showing. No AlertRecorder is used here, since the test needs the real box and its
    // labels.
    WhenAlertShows([&](QMessageBox& box) {
        for (QLabel* label : box.findChildren<QLabel*>())
        {
            // With openExternalLinks off, QLabel emits linkActivated instead of handing the
            // address to the desktop, which lets the application handle its own rvm address.
            EXPECT_EQ(label->textInteractionFlags(), Qt::LinksAccessibleByMouse);
            EXPECT_FALSE(label->openExternalLinks());
            if (label->text().contains(FILES_LINK))
            {
                linkClicked = true;
                emit label->linkActivated(FILES_LINK);
            }
        }
        // Without the link nothing else would close the box and the test would hang, so it is
        // rejected here and the expectation on linkClicked reports the failure.
        if (!linkClicked)
            box.reject();
    });
    EXPECT_FALSE(MakeCheck().Check());
    EXPECT_TRUE(linkClicked);
    EXPECT_EQ(m_links.opened, LinkRecorder::AsOpened({FILES_LINK}));
}

// A real volume: a 1 MB tmpfs (needs the right to mount; skipped without it).
TEST_F(DiskSpaceTest, ASmallTmpfsRefusesTheStart)
{
    // Drops the provider installed by SetUp, so that the real volume is asked.
    Korvel::Util::SetAvailableDiskSpaceProvider({});
    const QString mountPoint = m_folder.filePath("small");
    QDir().mkpath(mountPoint);
    // QProcess::execute gives a negative result when the program cannot be started or crashes, so
    // a missing mount command leads to the skip as well as a refused mount.
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=1m", "tmpfs", mountPoint}) != 0)
        GTEST_SKIP() << "tmpfs cannot be mounted here";
    // The Videos folder is not created, so the measured folder is the mount point itself, whose 1
    // MB is far below the limit.
    m_settings.paths->SetResultsFolderPath(mountPoint + "/Videos/");
    AlertRecorder alerts(QStringLiteral("Cancel"));
    const bool allowed = MakeCheck().Check();
    // Unmounted before the assertions: a fatal one returns at once, and the temporary folder
    // cannot be removed while something is mounted in it.
    QProcess::execute("umount", {mountPoint});
    EXPECT_FALSE(allowed);
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_TRUE(alerts.alerts[0].text.contains("not enough disk space"));
}

// Stops the scheduler's clock at noon, so an offset such as 1h becomes a known time in the alert,
// 13:00:00. The English catalogue is installed because the tests compare the alert's text word for
// word.
class ScheduledCaptureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_rig.clock->now = Korvel::Rv::QDateTimeToTimePoint(QDateTime(QDate(2025, 3, 3), QTime(12, 0, 0)));
        m_rig.scheduler->SetEnabled(true);
        ASSERT_TRUE(m_catalogue.load(QStringLiteral(":/translations/RvModuleCapturing_en.qm")));
        QCoreApplication::installTranslator(&m_catalogue);
    }
    void TearDown() override { QCoreApplication::removeTranslator(&m_catalogue); }

    // Makes a new check over the rig's scheduler and clock each time, so no answer can carry over
    // between cases.
    bool Check()
    {
        return ScheduledCapture(m_rig.scheduler, m_rig.clock, m_rig.settings.lookAndFeel,
                                std::make_shared<Korvel::Rv::UI::ParentProvider>())
            .Check();
    }

    SchedulerRig m_rig;
    QTranslator m_catalogue;
};

TEST_F(ScheduledCaptureTest, TheFirstRecordStartingWithinThreeHoursIsAskedAboutWhateverTheSchedulerDoes)
{
    struct Case
    {
        const char* name;
        // Offsets from the rig's noon, in the order they are handed to the scheduler; negative
        // ones have already started.
        std::vector<std::chrono::microseconds> starts;
        bool enabled;
        const char* shownTime; // null: no alert
    };
    // The window is open at its far end: 2 h 59 min 9 s ahead is asked about, exactly 3 h is not.
    // Order decides, not nearness: {-2min, 1h, 2h} names 11:58:00, although 1h is the next to
    // start. A record outside the window is passed over, so {4h, 1h} names 13:00:00.
    const std::vector<Case> cases = {
        {"2 h 59 min ahead", {2h + 59min + 9s}, true, "14:59:09"},
        {"exactly 3 h ahead", {3h}, true, nullptr},
        {"empty schedule", {}, true, nullptr},
        {"scheduler switched off", {1h}, false, "13:00:00"},
        {"started 30 s ago", {-30s}, true, "11:59:30"},
        {"started 2 min ago: no lower bound", {-2min}, true, "11:58:00"},
        {"the first in the scheduler's order is named", {-2min, 1h, 2h}, true, "11:58:00"},
        {"a record beyond the window before one within it", {4h, 1h}, true, "13:00:00"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        std::vector<Korvel::Rv::RecordTime> records;
        for (const auto start : test.starts)
            records.push_back(m_rig.Record(start));
        m_rig.scheduler->SetSchedule(records);
        // Set for every case, because the case with the scheduler off would otherwise affect those
        // after it.
        m_rig.scheduler->SetEnabled(test.enabled);
        AlertRecorder alerts(QStringLiteral("Start Capture"));
        // True both when no alert is shown and when the alert is answered with Start Capture; the
        // alert count below tells the two apart.
        EXPECT_TRUE(Check());
        ASSERT_EQ(alerts.alerts.size(), test.shownTime ? 1u : 0u);
        if (test.shownTime)
        {
            const Korvel::Util::ModalRequest& alert = alerts.alerts[0];
            EXPECT_EQ(alert.level, 0);
            EXPECT_EQ(alert.text, QStringLiteral("A scheduled recording starts at %1. It will not start if you are "
                                                 "still recording then.")
                                      .arg(test.shownTime));
            EXPECT_EQ(alert.customButtons, (QStringList{"Start Capture", "Cancel"}));
        }
    }
}

TEST_F(ScheduledCaptureTest, CancelOrEscapeRefusesTheStart)
{
    m_rig.scheduler->SetSchedule({m_rig.Record(1h)});
    {
        // The recorder lives in its own block so that it is gone before the second check, whose
        // alert has to appear as a real message box.
        AlertRecorder alerts(QStringLiteral("Cancel"));
        EXPECT_FALSE(Check());
    }
    // The alert shown for real: Escape answers as Cancel does.
    WhenAlertShows([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_FALSE(Check());
}
}
