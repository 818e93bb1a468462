// The Timer options page as the user meets it: the settings dialog of the program's own container,
// opened by "ActionPreferences" or by the launcher's "Scheduler Preferences...", with the real
// settings watcher and INI store.

#include "PagesTestSupport.h"

#include "Korvel/Rv/Module/Launcher/Controller.h"
#include "Korvel/Rv/Module/Launcher/IModule.h"
#include "Korvel/Rv/UI/Sidebar.h"
#include "Korvel/Rv/Scheduler/SchedulerSettings.h"
#include "Korvel/Rv/UI/ISettingsTab.h"
#include "Korvel/Rv/UserSettings/CaptureFinishActionSettings.h"
#include "Korvel/Rv/UserSettings/IUserSettingsController.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Testing/Settings/LogCapture.h"
#include "Korvel/Time/SystemClock.h"
#include "Korvel/Util/PathUtils.h"
#include "ModuleRunner/ModuleRunner.h"
#include "SettingsManagers/IApplicationSettingsManager.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimeEdit>

namespace
{
using namespace CommonModuleTesting;
using namespace std::chrono_literals;

const QString LIMIT_KEY = "Settings/Scheduler/DurationLimit";
const QString LIMIT_ENABLED_KEY = "Settings/Scheduler/DurationLimitEnabled";
const QString ACTION_KEY = "Settings/CaptureFinishAction/CaptureFinishAction";
const QString SCHEDULE_KEY = "Settings/Scheduler/Schedule";
constexpr std::int64_t MIN_FREE_BYTES = 1000000000;

// While alive, GetAvailableDiskSpace answers `bytes` for existing folders and -1 (nothing
// measured) for folders that do not exist.
class InjectedFreeSpace
{
public:
    explicit InjectedFreeSpace(std::int64_t bytes)
    {
        Util::SetAvailableDiskSpaceProvider([bytes](const ioPath& path) -> std::int64_t {
            return QFileInfo::exists(QString::fromStdString(path.utf8string())) ? bytes : -1;
        });
    }
    ~InjectedFreeSpace() { Util::SetAvailableDiskSpaceProvider({}); }
};

class TimerOptionsPage : public SettingsPageRun
{
protected:
    void SetUp() override
    {
        SettingsPageRun::SetUp();
        scheduler = container->resolve<Rv::SchedulerSettings>();
        auto user = container->resolve<Rv::IUserSettingsController>();
        finishAction = user->GetCaptureFinishActionSettings();
        paths = user->GetPathsSettings();
        scheduler->SetDurationLimitEnabled(false);
        scheduler->SetDurationLimit(3600s);
        scheduler->SetSchedulerEnabled(false);
        scheduler->SetSchedule({});
        finishAction->SetCaptureFinishAction(Rv::PowerActionNothing);
        ASSERT_TRUE(output.isValid());
        paths->SetResultsFolderPath(output.path() + "/");
        ASSERT_TRUE(StoreHolds(ApplicationStoreFile(), {{LIMIT_KEY, "3600000000"}, {ACTION_KEY, "0"}}));
    }

    // "Stop capture after" 00:10:00, "Go to sleep", chosen as a user does.
    static void EditLimitAndAction(QWidget* page)
    {
        QTest::mouseClick(Child<QLabel>(page, "limitedCaptureDurationLabel"), Qt::LeftButton);
        EXPECT_TRUE(Child<QWidget>(page, "limitedCaptureDurationSettingsFrame")->isVisible());
        auto* duration = Child<QTimeEdit>(page, "limitedCaptureDurationSettingsCaptureDuration");
        duration->setFocus();
        duration->setTime(QTime(0, 10, 0));
        auto* action = Child<QComboBox>(page, "limitedCaptureDurationSettingsActionOnFinishBox");
        ASSERT_EQ(action->count(), 3);
        action->setCurrentIndex(action->findText("Go to sleep"));
    }

    // "Record on schedule", then one task named `name` starting `ahead` from now through the editor.
    // As a user sets the start: the day in the date field, then the time of day. Handed a later
    // day directly, the time-only field narrows its dates to that day and clamps the time to its
    // minimum's time of day (a start an hour ahead after 23:00 became tomorrow at this minute).
    static void SetStart(QWidget* page, const QDateTime& start)
    {
        Child<QDateTimeEdit>(page, "scheduledCaptureSettingsDate")->setDate(start.date());
        Child<QTimeEdit>(page, "scheduledCaptureSettingsStartTime")->setTime(start.time());
    }

    static void AddTask(QWidget* page, const QString& name, std::chrono::seconds ahead, QTime duration = QTime(0, 0, 5))
    {
        auto* scheduled = Child<QRadioButton>(page, "scheduledCaptureRadioButton");
        if (!scheduled->isChecked())
            QTest::mouseClick(Child<QLabel>(page, "scheduledCaptureLabel"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(page, "scheduledCaptureSettingsAddRecordButton"), Qt::LeftButton);
        auto* stack = Child<QStackedWidget>(page, "scheduledCaptureStackedWidget");
        ASSERT_EQ(stack->currentIndex(), 1);
        Child<QLineEdit>(page, "scheduledCaptureSettingsNameLineEdit")->setText(name);
        SetStart(page, QDateTime::currentDateTime().addSecs(ahead.count()));
        Child<QTimeEdit>(page, "scheduledCaptureSettingsDuration")->setTime(duration);
        auto* create = Child<QPushButton>(page, "scheduledCaptureSettingsCreateButton");
        ASSERT_TRUE(create->isEnabled());
        QTest::mouseClick(create, Qt::LeftButton);
        EXPECT_EQ(stack->currentIndex(), 0);
    }

    static int Rows(QWidget* page) { return page->findChildren<QWidget*>("infoRecordFrame").size(); }

    std::shared_ptr<Rv::SchedulerSettings> scheduler;
    std::shared_ptr<Rv::CaptureFinishActionSettings> finishAction;
    std::shared_ptr<Rv::PathsSettings> paths;
    QTemporaryDir output;
};

TEST_F(TimerOptionsPage, OkStoresTheLimitAndTheActionAndCancelLeavesTheFileAsItWas)
{
    const QByteArray before = ApplicationStoreFileBytes();
    OnPage(Rv::UI::TimerOptions, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        EditLimitAndAction(page);
        ClickDialogButton(dialog, QDialogButtonBox::Cancel);
    });
    QTest::qWait(300);
    EXPECT_EQ(ApplicationStoreFileBytes(), before);

    OnPage(Rv::UI::TimerOptions, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        EXPECT_TRUE(Child<QRadioButton>(page, "disableScheduledCaptureRadioButton")->isChecked());
        EditLimitAndAction(page);
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_TRUE(StoreHolds(ApplicationStoreFile(), {{LIMIT_KEY, "600000000"}, {LIMIT_ENABLED_KEY, "true"}, {ACTION_KEY, "1"}}));
    // A fresh store over the same file reads what was saved.
    Rv::SchedulerSettings fresh(container->resolve<Rv::IApplicationSettingsManager>());
    EXPECT_EQ(fresh.GetDurationLimit(), 600000000us);
    EXPECT_TRUE(fresh.IsDurationLimitEnabled());
    EXPECT_EQ(QSettings(ApplicationStoreFile(), QSettings::IniFormat).value(ACTION_KEY).toInt(), 1);
}

// A task added in a run that was cancelled is gone when the page loads again, in the same dialog
// (each show reloads the pages) and in the next run; a run with OK keeps it.
TEST_F(TimerOptionsPage, ATaskAddedBeforeCancelIsGoneWhenThePageLoadsAgain)
{
    InjectedFreeSpace space(MIN_FREE_BYTES * 50);
    OnPage(Rv::UI::TimerOptions, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        AddTask(page, "Cancelled", 3600s);
        EXPECT_EQ(Rows(page), 1);
        QStringList asked;
        {
            // Loading asks nothing; a question about leaving the schedule would mean the added
            // task was still listed.
            Util::ScopedModalResponder responder(AnswerAlerts("Cancel", &asked));
            dynamic_cast<Rv::UI::ISettingsTab*>(page)->RestoreSettings();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Rows(page), 0) << "the page shows the stored schedule only";
        EXPECT_TRUE(asked.isEmpty()) << asked.join("\n").toStdString();
        AddTask(page, "Cancelled", 3600s);
        ClickDialogButton(dialog, QDialogButtonBox::Cancel);
    });
    OnPage(Rv::UI::TimerOptions, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        EXPECT_EQ(Rows(page), 0);
        EXPECT_TRUE(Child<QRadioButton>(page, "disableScheduledCaptureRadioButton")->isChecked());
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(scheduler->GetSchedule().empty());
    EXPECT_FALSE(scheduler->IsSchedulerEnabled());

    OnPage(Rv::UI::TimerOptions, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        AddTask(page, "Kept", 3600s);
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
        EXPECT_FALSE(dialog->isVisible());
    });
    ASSERT_EQ(scheduler->GetSchedule().size(), 1u);
    EXPECT_EQ(scheduler->GetSchedule().front().title, "Kept");
    EXPECT_TRUE(scheduler->IsSchedulerEnabled());
}

// Saving a schedule wants more than 1000000000 free bytes where the results go: exactly that
// many alerts and keeps the page, one byte more passes. A results folder not created yet is
// measured on its nearest existing parent.
TEST_F(TimerOptionsPage, AScheduleNeedsMoreThanTenToTheNinthFreeBytes)
{
    paths->SetResultsFolderPath(output.filePath("not/yet/there/"));
    const struct
    {
        std::int64_t freeBytes;
        bool saved;
    } cases[] = {{MIN_FREE_BYTES, false}, {MIN_FREE_BYTES + 1, true}};
    for (const auto& testCase : cases)
    {
        scheduler->SetSchedule({});
        scheduler->SetSchedulerEnabled(false);
        InjectedFreeSpace space(testCase.freeBytes);
        QStringList alerts;
        Util::ScopedModalResponder responder(AnswerAlerts("OK", &alerts));
        Testing::LogCapture log;
        OnPage(Rv::UI::TimerOptions, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
            AddTask(page, "Disk", 3600s);
            ClickDialogButton(dialog, QDialogButtonBox::Ok);
            EXPECT_EQ(dialog->isVisible(), !testCase.saved);
            if (dialog->isVisible())
            {
                EXPECT_EQ(dialog->findChild<QTabWidget*>("tabWidget")->currentWidget(), page);
            }
        });
        if (testCase.saved)
        {
            EXPECT_TRUE(alerts.isEmpty()) << alerts.join("\n").toStdString();
            EXPECT_EQ(scheduler->GetSchedule().size(), 1u);
            continue;
        }
        EXPECT_EQ(alerts, QStringList{"Not Enough Disk Space. Free more disk space and try again. Or set a different "
                                      "disk drive for storing output videos in File Preferences. "});
        EXPECT_EQ(log.Count("freeSize=1000000000; min required=1000000000"), 1);
        EXPECT_TRUE(scheduler->GetSchedule().empty()) << "nothing is committed";
    }
}

// In the other two modes no disk check runs, however little space there is.
TEST_F(TimerOptionsPage, WithoutAScheduleNoDiskCheckRuns)
{
    InjectedFreeSpace space(0);
    QStringList alerts;
    Util::ScopedModalResponder responder(AnswerAlerts("OK", &alerts));
    OnPage(Rv::UI::TimerOptions, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        EditLimitAndAction(page);
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_TRUE(scheduler->IsDurationLimitEnabled());
}

// Stored tasks that the table refuses (past, or a second task of a taken name) are told in the
// log, one line each, when the page loads.
TEST_F(TimerOptionsPage, RefusedStoredTasksAreToldInTheLog)
{
    Rv::RecordTime past;
    past.title = "Gone by";
    past.start = Time::SystemClock().Now() - 1h;
    past.duration = 5s;
    Rv::RecordTime kept = past;
    kept.title = "Tonight";
    kept.start = Time::SystemClock().Now() + 5h;
    Rv::RecordTime twin = kept;
    twin.start += 1h;
    scheduler->SetSchedule({past, kept, twin});
    scheduler->SetSchedulerEnabled(true);
    Testing::LogCapture log;
    OnPage(Rv::UI::TimerOptions, [&](Rv::UI::SettingsDialog*, QWidget* page) {
        EXPECT_TRUE(Child<QRadioButton>(page, "scheduledCaptureRadioButton")->isChecked());
        EXPECT_EQ(Rows(page), 1);
    });
    EXPECT_EQ(log.Count("\"Gone by\" is not listed"), 1);
    EXPECT_EQ(log.Count("\"Tonight\" is not listed"), 1);
}

// Leaving "Record on schedule" with tasks asks first: Cancel keeps the mode and the tasks,
// "Continue" empties the table.
TEST_F(TimerOptionsPage, LeavingTheScheduleWithTasksAsksFirst)
{
    InjectedFreeSpace space(MIN_FREE_BYTES * 50);
    OnPage(Rv::UI::TimerOptions, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        AddTask(page, "Evening", 3600s);
        QStringList asked;
        {
            Util::ScopedModalResponder responder(AnswerAlerts("Cancel", &asked));
            QTest::mouseClick(Child<QLabel>(page, "limitedCaptureDurationLabel"), Qt::LeftButton);
        }
        EXPECT_EQ(asked.size(), 1);
        EXPECT_TRUE(Child<QRadioButton>(page, "scheduledCaptureRadioButton")->isChecked());
        EXPECT_FALSE(Child<QWidget>(page, "limitedCaptureDurationSettingsFrame")->isVisible());
        EXPECT_EQ(Rows(page), 1);
        {
            Util::ScopedModalResponder responder(AnswerAlerts("Continue", &asked));
            QTest::mouseClick(Child<QLabel>(page, "disableScheduledCaptureLabel"), Qt::LeftButton);
        }
        EXPECT_EQ(asked.size(), 2);
        EXPECT_TRUE(Child<QRadioButton>(page, "disableScheduledCaptureRadioButton")->isChecked());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Rows(page), 0);
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(scheduler->GetSchedule().empty());
    EXPECT_FALSE(scheduler->IsSchedulerEnabled());
}

// OK while the editor is open asks about the task before the disk check; "Don't Add" saves
// without it, Cancel keeps the dialog.
TEST_F(TimerOptionsPage, OkWithTheEditorOpenAsksAboutTheTaskFirst)
{
    InjectedFreeSpace space(MIN_FREE_BYTES * 50);
    for (const QString& answer : {QString("Cancel"), QString("Don't Add"), QString("Add")})
    {
        scheduler->SetSchedule({});
        QStringList asked;
        Util::ScopedModalResponder responder(AnswerAlerts(answer, &asked));
        OnPage(Rv::UI::TimerOptions, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
            AddTask(page, "First", 3600s);
            QTest::mouseClick(Child<QPushButton>(page, "scheduledCaptureSettingsAddRecordButton"), Qt::LeftButton);
            SetStart(page, QDateTime::currentDateTime().addSecs(7200));
            ClickDialogButton(dialog, QDialogButtonBox::Ok);
            EXPECT_EQ(dialog->isVisible(), answer == "Cancel") << answer.toStdString();
        });
        EXPECT_EQ(asked, QStringList{"The task hasn't been saved. Would you like to add this task to the recording "
                                     "schedule?"})
            << answer.toStdString();
        const std::size_t expected = answer == "Cancel" ? 0 : answer == "Add" ? 2 : 1;
        EXPECT_EQ(scheduler->GetSchedule().size(), expected) << answer.toStdString();
    }
}

// The launcher's "Scheduler Preferences..." opens the settings dialog on this page.
TEST_F(TimerOptionsPage, TheLaunchersSchedulerPreferencesOpensThisPage)
{
    container->resolve<Rv::IApplicationSettingsManager>()->SetBool("Rv/Tutorial/onboarding_was_shown", true);
    Rv::ModuleRunner runner;
    runner.Configure(container);
    runner.RunModules(Rv::Module::Normal, {});
    auto* launcher = dynamic_cast<Rv::Module::Launcher::Controller*>(runner.GetModule<Rv::Module::Launcher::IModule>());
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return launcher->IsActivated(); }, WAIT_MS));
    QAction* entry = nullptr;
    for (QAction* action : launcher->GetSidebar()->actions())
        if (action->objectName() == "ActionSchedulerPreferences")
            entry = action;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "Scheduler Preferences...");
    bool shown = false;
    WithSettingsDialog([&] { entry->trigger(); },
                       [&](Rv::UI::SettingsDialog* dialog) {
                           QWidget* page = dialog->findChild<QTabWidget*>("tabWidget")->currentWidget();
                           shown = page && page->findChild<QWidget*>("recordSchedulerWidget") != nullptr;
                           ClickDialogButton(dialog, QDialogButtonBox::Cancel);
                       });
    EXPECT_TRUE(shown);
}
}

namespace
{
// The page's three states lie within the dialog; with LUMETRA_SCREENSHOT_DIR set they are saved
// for a look.
TEST_F(TimerOptionsPage, EachStateFitsTheDialog)
{
    InjectedFreeSpace space(MIN_FREE_BYTES * 50);
    const QString folder = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
    OnPage(Rv::UI::TimerOptions, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        const auto look = [&](const QString& name) {
            QCoreApplication::processEvents();
            for (QWidget* child : page->findChildren<QWidget*>())
            {
                if (child->isWindow() || !child->isVisibleTo(page) || child->width() == 0)
                    continue;
                const QRect inPage(child->mapTo(page, QPoint(0, 0)), child->size());
                EXPECT_TRUE(page->rect().contains(inPage))
                    << name.toStdString() << ": " << child->objectName().toStdString();
            }
            if (!folder.isEmpty())
                dialog->grab().save(QDir(folder).filePath("timer-" + name + ".png"));
        };
        EditLimitAndAction(page);
        look("limit");
        // Fixed times of the day: offsets from now would cross midnight late in the evening.
        const auto at = [](int hour) { return std::chrono::seconds(QTime::currentTime().secsTo(QTime(hour, 0))); };
        AddTask(page, "Morning news", at(9));
        AddTask(page, "Evening news", at(12), QTime(1, 30, 0));
        AddTask(page, "Night", at(18));
        look("schedule");
        QTest::mouseClick(Child<QPushButton>(page, "scheduledCaptureSettingsAddRecordButton"), Qt::LeftButton);
        look("editor");
    });
}
}
