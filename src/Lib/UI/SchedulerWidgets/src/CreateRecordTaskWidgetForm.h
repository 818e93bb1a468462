#pragma once

#include "SchedulerWidgets/CreateRecordTaskWidget.h"

#include "Korvel/NotNull.h"

class KLabel;
class QButtonGroup;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QTimer;

namespace Korvel::Rv::Scheduler::UI
{
// The controls of the task editor, laid out; texts in the context "CreateRecordTaskWidget".
class CreateRecordTaskWidget::UI
{
public:
    UI(const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel, CreateRecordTaskWidget* widget);
    void Retranslate();

    NotNull<std::shared_ptr<App::ILookAndFeelManager>> lookAndFeel;
    KFrame* createRecordTaskFrame;
    KLabel* settingsLabel;
    KLabel* nameLabel;
    QLineEdit* nameLineEdit;
    KLabel* dateLabel;
    QDateTimeEdit* date;
    KLabel* timeLabel;
    QTimeEdit* startTime;
    KLabel* durationLabel;
    QTimeEdit* duration;
    KLabel* captureModeLabel;
    KFrame* captureModeFrame;
    QButtonGroup* captureAreaGroup;
    QRadioButton* selectedAreaButton;
    QPushButton* selectedAreaInfoButton;
    QRadioButton* fullScreenButton;
    QComboBox* screenSelectBox;
    KLabel* actionOnFinishLabel;
    QComboBox* actionOnFinishBox;
    KFrame* buttonsFrame;
    QPushButton* backButton;
    QPushButton* createButton;
    QTimer* startKeeper;
};
}
