// The table of scheduled tasks and the task editor as the timer page uses them.

#include "SchedulerWidgets/CreateRecordTaskWidget.h"
#include "SchedulerWidgets/ScheduleRecordTableWidget.h"

#include "Korvel/App/MemorySettingsManager.h"
#include "Korvel/Testing/Settings/FakeLookAndFeel.h"
#include "Korvel/Testing/Settings/LogCapture.h"
#include "Korvel/Time/SystemClock.h"
#include "Korvel/Util/ModalResponder.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;
using namespace std::chrono_literals;
using Rv::Scheduler::UI::CreateRecordTaskWidget;
using Rv::Scheduler::UI::ScheduleRecordTableWidget;

// A task of five seconds, `hoursAhead` hours from now (so that tasks never overlap).
Rv::RecordTime Task(const QString& title, int hoursAhead)
{
    Rv::RecordTime task;
    task.title = title;
    task.start = Time::SystemClock().Now() + std::chrono::hours(hoursAhead);
    task.duration = 5s;
    task.displayNumber = 0;
    return task;
}

class ScheduleTable : public testing::Test
{
protected:
    std::shared_ptr<App::MemorySettingsManager> settings = std::make_shared<App::MemorySettingsManager>();
    ScheduleRecordTableWidget table{settings, nullptr};
};

TEST_F(ScheduleTable, TheNextNameFollowsTheHighestNumberOfAnyLength)
{
    const QString nines(20, QLatin1Char('9'));
    const struct
    {
        QStringList titles;
        QString expected;
    } cases[] = {
        {{}, "Task 1"},
        {{"Task 2", "Task 10"}, "Task 11"},
        {{"Task 007"}, "Task 8"},
        {{"Task 08", "Task 09"}, "Task 10"},
        {{"Task 3a", "Task ", "Task", "task 5", "Task -4", "Evening"}, "Task 1"},
        {{"Task " + nines}, "Task 1" + QString(20, QLatin1Char('0'))},
    };
    for (const auto& testCase : cases)
    {
        table.ClearSchedule();
        int hour = 1;
        for (const QString& title : testCase.titles)
            table.AddRecordToSchedule(Task(title, hour++));
        ASSERT_EQ(table.GetRecordCount(), static_cast<std::uint64_t>(testCase.titles.size()))
            << testCase.titles.join(", ").toStdString();
        EXPECT_EQ(table.GetNextDefaultTaskName().toStdString(), testCase.expected.toStdString())
            << testCase.titles.join(", ").toStdString();
    }
}

// The placeholder row stands exactly while there is no task; the height counts at most two rows.
TEST_F(ScheduleTable, ThePlaceholderAndTheHeightFollowTheTasks)
{
    const auto stubs = [this] { return table.findChildren<QWidget*>("stubInfoRecordFrame").size(); };
    const auto rows = [this] { return table.findChildren<QWidget*>("infoRecordFrame").size(); };
    EXPECT_EQ(stubs(), 1);
    EXPECT_EQ(table.height(), 40);
    table.AddRecordToSchedule(Task("Morning", 2));
    EXPECT_EQ(stubs(), 0);
    EXPECT_EQ(table.height(), 40);
    table.AddRecordToSchedule(Task("Night", 9));
    table.AddRecordToSchedule(Task("Noon", 5));
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(table.height(), 60);
    // Tasks stand in the order of their start.
    EXPECT_EQ(table.GetPreparedSchedule()[1].title, "Noon");
    table.ClearSchedule();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(stubs(), 1);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(table.height(), 40);
}

// A task the list refuses (past, a name taken, an overlap) leaves one INFO line with its name and
// nothing else; the tasks after it are still added.
TEST_F(ScheduleTable, ARefusedTaskIsToldOnceAndTheOthersStillCome)
{
    Rv::RecordTime past = Task("Yesterday", 0);
    past.start -= 24h;
    Rv::RecordTime overlapping = Task("Overlap", 3);
    overlapping.start += 2s;
    QSignalSpy changes(&table, &ScheduleRecordTableWidget::ScheduleChanged);
    Testing::LogCapture log;
    table.FillScheduleTable({past, Task("Kept", 3), Task("Kept", 4), overlapping, Task("Later", 6)});
    EXPECT_EQ(table.GetRecordCount(), 2u);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(log.Count("\"Yesterday\" is not listed"), 1);
    EXPECT_EQ(log.Count("\"Kept\" is not listed"), 1);
    EXPECT_EQ(log.Count("\"Overlap\" is not listed"), 1);
    EXPECT_EQ(log.Count("is not listed"), 3);
}

// Deleting asks first (remembered under "remove_schedule_record_always"); Cancel keeps the task,
// "Delete" removes it and the placeholder comes back.
TEST_F(ScheduleTable, DeletingATaskAsksFirst)
{
    table.AddRecordToSchedule(Task("Only", 2));
    QSignalSpy changes(&table, &ScheduleRecordTableWidget::ScheduleChanged);
    auto* remove = table.findChild<QToolButton*>("deleteToolButton");
    ASSERT_TRUE(remove);
    QStringList asked;
    for (const QString& answer : {QString("Cancel"), QString("Delete")})
    {
        Util::ScopedModalResponder responder([&](const Util::ModalRequest& request) {
            asked << request.kind + ": " + request.checkBoxText;
            return Util::ModalAnswer::ByButtonText(answer);
        });
        remove->click();
    }
    EXPECT_EQ(asked, QStringList({"ConfirmationAlertBox: Always delete", "ConfirmationAlertBox: Always delete"}));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(table.IsEmptySchedule());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(table.findChildren<QWidget*>("infoRecordFrame").size(), 0);
    EXPECT_EQ(table.findChildren<QWidget*>("stubInfoRecordFrame").size(), 1);
}

class TaskEditor : public testing::Test
{
protected:
    std::shared_ptr<Testing::FakeLookAndFeel> lookAndFeel = std::make_shared<Testing::FakeLookAndFeel>();
    CreateRecordTaskWidget editor{lookAndFeel, nullptr};
};

// The start edit keeps a whole date and time behind its time-only format: a later day keeps
// the time of day, and the duration never goes below five seconds.
TEST_F(TaskEditor, ALaterDayKeepsTheTimeOfDayAndTheDurationStaysAtFiveSecondsOrMore)
{
    auto* date = editor.findChild<QDateTimeEdit*>("scheduledCaptureSettingsDate");
    auto* start = editor.findChild<QTimeEdit*>("scheduledCaptureSettingsStartTime");
    auto* duration = editor.findChild<QTimeEdit*>("scheduledCaptureSettingsDuration");
    ASSERT_TRUE(date && start && duration);
    const QTime time = start->time();
    const QDate later = QDate::currentDate().addDays(3);
    date->setDate(later);
    EXPECT_EQ(editor.GetStartCaptureTime().date(), later);
    EXPECT_EQ(editor.GetStartCaptureTime().time().toString(), time.toString());
    start->setTime(QTime(8, 30, 0));
    EXPECT_EQ(editor.GetStartCaptureTime(), QDateTime(later, QTime(8, 30, 0)));

    QSignalSpy changed(&editor, &CreateRecordTaskWidget::RecordDurationChanged);
    duration->setTime(QTime(0, 0, 3));
    EXPECT_EQ(editor.GetCaptureDuration(), QTime(0, 0, 5));
    EXPECT_EQ(changed.count(), 1);
    duration->setTime(QTime(23, 59, 59));
    EXPECT_EQ(editor.GetCaptureDuration(), QTime(23, 59, 59));
}

// With one screen there is nothing to choose: the list is hidden and the display number is 0.
TEST_F(TaskEditor, OneScreenHidesTheScreenList)
{
    if (QGuiApplication::screens().size() != 1)
        GTEST_SKIP() << "needs one screen";
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    auto* screens = editor.findChild<QComboBox*>("scheduledCaptureSettingsScreenSelectBox");
    ASSERT_TRUE(screens);
    EXPECT_EQ(screens->count(), 1);
    EXPECT_FALSE(screens->isVisible());
    EXPECT_TRUE(editor.IsFullVistrel());
    EXPECT_EQ(editor.GetDisplayNumber(), 0);
}

// On the two-screen dummy server both screens are listed by name and the primary one is chosen.
TEST(TwoScreens, BothScreensAreListedAndThePrimaryIsChosen)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() != 2)
        GTEST_SKIP() << "needs the two-screen server";
    CreateRecordTaskWidget editor(std::make_shared<Testing::FakeLookAndFeel>(), nullptr);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    auto* list = editor.findChild<QComboBox*>("scheduledCaptureSettingsScreenSelectBox");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), screens[0]->name());
    EXPECT_EQ(list->itemText(1), screens[1]->name());
    EXPECT_TRUE(list->isVisible());
    list->setCurrentIndex(1);
    editor.SetDefaultSettings("Task 1");
    EXPECT_EQ(editor.GetDisplayNumber(), screens.indexOf(QGuiApplication::primaryScreen()));
    list->setCurrentIndex(1);
    EXPECT_EQ(editor.GetDisplayNumber(), 1);
}
}
