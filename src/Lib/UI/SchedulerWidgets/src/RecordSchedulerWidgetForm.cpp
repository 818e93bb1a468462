#include "RecordSchedulerWidgetForm.h"

#include "FormHelpers.h"

#include "SchedulerWidgets/CreateRecordTaskWidget.h"
#include "SchedulerWidgets/ScheduleRecordTableWidget.h"

#include "Korvel/Util/WidgetStyle.h"
#include "KorvelWidget/KLabel.h"
#include "KorvelWidget/WidgetUtil.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace Korvel::Rv::Scheduler::UI
{
using Form::Named;
using Form::Tight;

namespace
{
QString Translate(const char* text)
{
    return QCoreApplication::translate("RecordSchedulerWidget", text);
}

// A frame holding a text-less radio button and the label that stands for its text.
KFrame* RadioRow(QWidget* parent, const char* frameName, const char* buttonName, const char* labelName,
                 QRadioButton** button, KLabel** label)
{
    auto* frame = Named(new KFrame(parent), frameName);
    *button = Named(new QRadioButton(frame), buttonName);
    *label = Named(new KLabel(frame), labelName);
    auto* row = Tight(new QHBoxLayout(frame));
    row->addWidget(*button);
    row->addWidget(*label, 1);
    Util::bindWidgets(*label, *button);
    return frame;
}
}

RecordSchedulerWidget::UI::UI(const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                              const std::shared_ptr<App::ISettingsManager>& settingsManager,
                              RecordSchedulerWidget* widget)
{
    timerTypeGroup = Named(new QButtonGroup(widget), "timerTypeRadioButtonGroup");
    timerTypeGroup->setExclusive(true);

    disableFrame = RadioRow(widget, "disableScheduledCaptureRadioButtonFrame", "disableScheduledCaptureRadioButton",
                            "disableScheduledCaptureLabel", &disableButton, &disableLabel);

    limitedFrame = Named(new KFrame(widget), "limitedCaptureDurationFrame");
    limitedButtonFrame = RadioRow(limitedFrame, "limitedCaptureDurationRadioButtonFrame",
                                  "limitedCaptureDurationRadioButton", "limitedCaptureDurationLabel", &limitedButton,
                                  &limitedLabel);
    limitedSettingsFrame = Named(new KFrame(limitedFrame), "limitedCaptureDurationSettingsFrame");
    durationLabel = Named(new KLabel(limitedSettingsFrame), "limitedCaptureDurationSettingsDurationLabel");
    duration = Named(new QTimeEdit(limitedSettingsFrame), "limitedCaptureDurationSettingsCaptureDuration");
    Util::RemoveMacFocusBorder(duration);
    actionOnFinishLabel = Named(new KLabel(limitedSettingsFrame), "limitedCaptureDurationSettingsActionOnFinishLabel");
    actionOnFinishBox = Named(new QComboBox(limitedSettingsFrame), "limitedCaptureDurationSettingsActionOnFinishBox");
    auto* limitedGrid = Tight(new QGridLayout(limitedSettingsFrame));
    limitedGrid->addWidget(durationLabel, 0, 0, Qt::AlignLeft);
    limitedGrid->addWidget(duration, 0, 1, Qt::AlignLeft);
    limitedGrid->addWidget(actionOnFinishLabel, 1, 0, Qt::AlignLeft);
    limitedGrid->addWidget(actionOnFinishBox, 1, 1, Qt::AlignLeft);
    limitedGrid->setColumnStretch(2, 1);
    auto* limitedColumn = Tight(new QVBoxLayout(limitedFrame));
    limitedColumn->addWidget(limitedButtonFrame);
    limitedColumn->addWidget(limitedSettingsFrame);

    scheduledFrame = Named(new KFrame(widget), "scheduledCaptureFrame");
    scheduledButtonFrame = RadioRow(scheduledFrame, "scheduledCaptureRadioButtonFrame", "scheduledCaptureRadioButton",
                                    "scheduledCaptureLabel", &scheduledButton, &scheduledLabel);
    stack = Named(new QStackedWidget(scheduledFrame), "scheduledCaptureStackedWidget");
    tablePage = Named(new KFrame(stack), "scheduledCaptureRecordTablePage");
    table = Named(new ScheduleRecordTableWidget(settingsManager, tablePage), "scheduledCaptureSettingsRecordTableWidget");
    addButtonFrame = Named(new KFrame(tablePage), "scheduledCaptureSettingsAddRecordButtonFrame");
    addButton = Named(new QPushButton(addButtonFrame), "scheduledCaptureSettingsAddRecordButton");
    Tight(new QVBoxLayout(addButtonFrame))->addWidget(addButton);
    auto* tableColumn = Tight(new QVBoxLayout(tablePage));
    tableColumn->addWidget(table);
    tableColumn->addWidget(Util::createSpacer(tablePage, QStringLiteral("scheduledCaptureSettingsRecordTableWidgetBorder")));
    tableColumn->addWidget(addButtonFrame, 0, Qt::AlignLeft);
    tableColumn->addStretch();
    editor = Named(new CreateRecordTaskWidget(lookAndFeel, stack), "createRecordTaskWidget");
    stack->addWidget(tablePage);
    stack->addWidget(editor);
    auto* scheduledColumn = Tight(new QVBoxLayout(scheduledFrame));
    scheduledColumn->addWidget(scheduledButtonFrame);
    scheduledColumn->addWidget(stack);

    for (QRadioButton* button : {disableButton, limitedButton, scheduledButton})
        timerTypeGroup->addButton(button);

    auto* column = Tight(new QVBoxLayout(widget));
    column->addWidget(disableFrame);
    column->addWidget(limitedFrame);
    column->addWidget(scheduledFrame);
    column->addStretch();
}

void RecordSchedulerWidget::UI::Retranslate()
{
    disableLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("RecordSchedulerWidget", "Do not schedule capture")));
    limitedLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("RecordSchedulerWidget", "Stop capture after")));
    durationLabel->setOriginalText(
        Translate(QT_TRANSLATE_NOOP("RecordSchedulerWidget", "Capture duration in limited capture:")));
    actionOnFinishLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("RecordSchedulerWidget", "When capture ends:")));
    scheduledLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("RecordSchedulerWidget", "Record on schedule")));
    addButton->setText(Translate(QT_TRANSLATE_NOOP("RecordSchedulerWidget", "Add record event")));
    duration->setDisplayFormat(Translate(QT_TRANSLATE_NOOP("RecordSchedulerWidget", "hh:mm:ss")));
}
}
