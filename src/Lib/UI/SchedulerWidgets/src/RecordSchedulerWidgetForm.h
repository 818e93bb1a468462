#pragma once

#include "SchedulerWidgets/RecordSchedulerWidget.h"

class KLabel;
class QButtonGroup;
class QComboBox;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimeEdit;

namespace Korvel::Rv::Scheduler::UI
{
class CreateRecordTaskWidget;
class ScheduleRecordTableWidget;

// The controls of the scheduler widget, laid out; texts in the context "RecordSchedulerWidget".
class RecordSchedulerWidget::UI
{
public:
    UI(const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
       const std::shared_ptr<App::ISettingsManager>& settingsManager, RecordSchedulerWidget* widget);
    void Retranslate();

    QButtonGroup* timerTypeGroup;
    KFrame* disableFrame;
    QRadioButton* disableButton;
    KLabel* disableLabel;
    KFrame* limitedFrame;
    KFrame* limitedButtonFrame;
    QRadioButton* limitedButton;
    KLabel* limitedLabel;
    KFrame* limitedSettingsFrame;
    KLabel* durationLabel;
    QTimeEdit* duration;
    KLabel* actionOnFinishLabel;
    QComboBox* actionOnFinishBox;
    KFrame* scheduledFrame;
    KFrame* scheduledButtonFrame;
    QRadioButton* scheduledButton;
    KLabel* scheduledLabel;
    QStackedWidget* stack;
    KFrame* tablePage;
    ScheduleRecordTableWidget* table;
    KFrame* addButtonFrame;
    QPushButton* addButton;
    CreateRecordTaskWidget* editor;
};
}
