// The scheduler widget over real settings objects and the real pending-change buffer of the
// settings dialog.

#include "SchedulerWidgets/RecordSchedulerWidget.h"

#include "Korvel/App/MemorySettingsManager.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Time/SystemClock.h"
#include "Korvel/Util/ModalResponder.h"
#include "Korvel/Util/PathUtils.h"
#include "SettingsController/SettingsController.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;
using namespace std::chrono_literals;
using Rv::Scheduler::UI::RecordSchedulerWidget;

class SchedulerWidget : public testing::Test
{
protected:
    void SetUp() override
    {
        widget.SetSchedulerSettings(bundle.scheduler);
        widget.SetCaptureFinishActionSettings(bundle.finishAction);
        widget.SetPathSettings(bundle.paths);
        widget.SetSettingsWatcher(std::static_pointer_cast<Rv::ISettingsWatcher>(controller));
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }

    template <class Widget>
    Widget* Child(const char* name)
    {
        auto* child = widget.findChild<Widget*>(QLatin1String(name));
        EXPECT_TRUE(child) << name;
        return child;
    }

    std::vector<std::string> Pending() const { return controller->GetPendingKeys(); }

    Testing::SettingsStores stores;
    Testing::SettingsBundle bundle{stores};
    std::shared_ptr<Rv::SettingsController> controller = std::make_shared<Rv::SettingsController>(
        bundle.product, bundle.ui, bundle.general, bundle.paths, bundle.finishAction, bundle.convertation,
        bundle.hotkeys, bundle.video, bundle.audio, stores.application, bundle.webCamera, bundle.streaming,
        bundle.cursor, bundle.keyboard, bundle.lookAndFeel, bundle.watermark, bundle.scheduler, nullptr, nullptr);
    RecordSchedulerWidget widget{bundle.lookAndFeel, nullptr, std::make_shared<App::MemorySettingsManager>(), nullptr};
};

// Loading the stored values leaves nothing pending; a stored limit under five seconds shows
// and is reported as five seconds.
TEST_F(SchedulerWidget, LoadingReportsOnlyWhatItHadToRaise)
{
    widget.RestoreSettings();
    EXPECT_TRUE(Pending().empty());
    EXPECT_TRUE(Child<QRadioButton>("disableScheduledCaptureRadioButton")->isChecked());

    bundle.scheduler->SetDurationLimit(0us);
    widget.RestoreSettings();
    EXPECT_EQ(Child<QTimeEdit>("limitedCaptureDurationSettingsCaptureDuration")->time(), QTime(0, 0, 5));
    EXPECT_EQ(Pending(), std::vector<std::string>{"SchedulerSettings::SetDurationLimit"});
    controller->SaveChanges();
    EXPECT_EQ(bundle.scheduler->GetDurationLimit(), 5000000us);
}

// Both stored flags on: the schedule wins and the duration settings stay hidden.
TEST_F(SchedulerWidget, WithBothFlagsOnTheScheduleIsSelected)
{
    bundle.scheduler->SetDurationLimitEnabled(true);
    bundle.scheduler->SetSchedulerEnabled(true);
    widget.RestoreSettings();
    EXPECT_TRUE(Child<QRadioButton>("scheduledCaptureRadioButton")->isChecked());
    EXPECT_FALSE(Child<QWidget>("limitedCaptureDurationSettingsFrame")->isVisible());
    EXPECT_TRUE(Child<QWidget>("scheduledCaptureStackedWidget")->isVisible());
}

// The longest limit is the edit's 23:59:59; a language change refills the power actions and
// reports nothing.
TEST_F(SchedulerWidget, TheLongestLimitAndALanguageChange)
{
    widget.RestoreSettings();
    Child<QTimeEdit>("limitedCaptureDurationSettingsCaptureDuration")->setTime(QTime(23, 59, 59));
    auto* actions = Child<QComboBox>("limitedCaptureDurationSettingsActionOnFinishBox");
    actions->setCurrentIndex(2);
    controller->SaveChanges();
    EXPECT_EQ(bundle.scheduler->GetDurationLimit(), 86399000000us);
    EXPECT_EQ(bundle.finishAction->GetCaptureFinishAction(), Rv::PowerActionTurnOff);

    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&widget, &change);
    EXPECT_EQ(actions->count(), 3);
    EXPECT_EQ(actions->currentIndex(), 2);
    EXPECT_TRUE(Pending().empty());
}

// A task added and then left unsaved (the dialog was cancelled) is not shown again when the page
// loads the stored schedule once more.
TEST_F(SchedulerWidget, LoadingAgainShowsTheStoredScheduleOnly)
{
    widget.RestoreSettings();
    QTest::mouseClick(Child<QLabel>("scheduledCaptureLabel"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>("scheduledCaptureSettingsAddRecordButton"), Qt::LeftButton);
    Child<QTimeEdit>("scheduledCaptureSettingsStartTime")->setDateTime(QDateTime::currentDateTime().addSecs(3600));
    QTest::mouseClick(Child<QPushButton>("scheduledCaptureSettingsCreateButton"), Qt::LeftButton);
    ASSERT_EQ(widget.findChildren<QWidget*>("infoRecordFrame").size(), 1);
    controller->DiscardChanges();

    QStringList asked;
    {
        // Loading asks nothing; a question about leaving the schedule would mean the task was
        // still listed.
        Util::ScopedModalResponder responder([&](const Util::ModalRequest& request) {
            asked << request.text;
            return Util::ModalAnswer::Button(QMessageBox::Cancel);
        });
        widget.RestoreSettings();
    }
    EXPECT_TRUE(asked.isEmpty()) << asked.join("\n").toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(widget.findChildren<QWidget*>("infoRecordFrame").size(), 0);
    EXPECT_TRUE(Child<QRadioButton>("disableScheduledCaptureRadioButton")->isChecked());
    EXPECT_TRUE(Pending().empty());
}

// The free space is measured where the results go; a results folder not created yet is measured
// on its nearest existing parent, not reported as "nothing free".
TEST_F(SchedulerWidget, AResultsFolderNotYetCreatedIsMeasuredOnItsParent)
{
    QTemporaryDir output;
    ASSERT_TRUE(output.isValid());
    bundle.paths->SetResultsFolderPath(output.filePath("not/yet/there/"));
    Rv::RecordTime task;
    task.title = "Tonight";
    task.start = Time::SystemClock().Now() + 5h;
    task.duration = 5s;
    bundle.scheduler->SetSchedule({task});
    bundle.scheduler->SetSchedulerEnabled(true);
    widget.RestoreSettings();
    QStringList alerts;
    Util::ScopedModalResponder responder([&](const Util::ModalRequest& request) {
        alerts << request.text;
        return Util::ModalAnswer::Button(QMessageBox::Ok);
    });
    const struct
    {
        std::int64_t freeBytes;
        bool valid;
    } cases[] = {{1000000000, false}, {1000000001, true}};
    for (const auto& testCase : cases)
    {
        Util::SetAvailableDiskSpaceProvider([&](const ioPath& path) -> std::int64_t {
            return QFileInfo::exists(QString::fromStdString(path.utf8string())) ? testCase.freeBytes : -1;
        });
        EXPECT_EQ(widget.ValidateSettings(), testCase.valid) << testCase.freeBytes;
    }
    Util::SetAvailableDiskSpaceProvider({});
    EXPECT_EQ(alerts.size(), 1);
}
}
