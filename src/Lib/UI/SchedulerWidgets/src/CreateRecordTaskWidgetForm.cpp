#include "CreateRecordTaskWidgetForm.h"

#include "FormHelpers.h"

#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Util/WidgetStyle.h"
#include "KorvelWidget/KLabel.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace Korvel::Rv::Scheduler::UI
{
using Form::Named;
using Form::Tight;

namespace
{
QString Translate(const char* text)
{
    return QCoreApplication::translate("CreateRecordTaskWidget", text);
}
}

CreateRecordTaskWidget::UI::UI(const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeelManager,
                               CreateRecordTaskWidget* widget)
    : lookAndFeel(lookAndFeelManager)
{
    createRecordTaskFrame = Named(new KFrame(widget), "createRecordTaskFrame");
    settingsLabel = Named(new KLabel(createRecordTaskFrame), "scheduledCaptureSettingsLabel");
    nameLabel = Named(new KLabel(createRecordTaskFrame), "scheduledCaptureSettingsNameLabel");
    nameLineEdit = Named(new QLineEdit(createRecordTaskFrame), "scheduledCaptureSettingsNameLineEdit");
    dateLabel = Named(new KLabel(createRecordTaskFrame), "scheduledCaptureSettingsDateLabel");
    date = Named(new QDateTimeEdit(createRecordTaskFrame), "scheduledCaptureSettingsDate");
    date->setCalendarPopup(true);
    timeLabel = Named(new KLabel(createRecordTaskFrame), "scheduledCaptureSettingsTimeLabel");
    startTime = Named(new QTimeEdit(createRecordTaskFrame), "scheduledCaptureSettingsStartTime");
    // The start keeps its whole date and time behind the time-only format.
    startTime->setDateTimeRange(QDateTime(QDate(1752, 9, 14), QTime(0, 0)), QDateTime(QDate(7999, 12, 31), QTime(23, 59, 59)));
    durationLabel = Named(new KLabel(createRecordTaskFrame), "scheduledCaptureSettingsDurationLabel");
    duration = Named(new QTimeEdit(createRecordTaskFrame), "scheduledCaptureSettingsDuration");
    captureModeLabel = Named(new KLabel(createRecordTaskFrame), "scheduledCaptureSettingsCaptureModeLabel");
    captureModeFrame = Named(new KFrame(createRecordTaskFrame), "scheduledCaptureSettingsCaptureModeFrame");
    selectedAreaButton = Named(new QRadioButton(captureModeFrame), "scheduledCaptureSettingsSelectedAreaButton");
    selectedAreaInfoButton = Named(new QPushButton(captureModeFrame), "scheduledCaptureSettingsSelectedAreaInfoButton");
    fullScreenButton = Named(new QRadioButton(captureModeFrame), "scheduledCaptureSettingsFullScreenAreaButton");
    screenSelectBox = Named(new QComboBox(captureModeFrame), "scheduledCaptureSettingsScreenSelectBox");
    captureAreaGroup = Named(new QButtonGroup(captureModeFrame), "captureAreaRadioButtonGroup");
    captureAreaGroup->setExclusive(true);
    captureAreaGroup->addButton(selectedAreaButton);
    captureAreaGroup->addButton(fullScreenButton);
    actionOnFinishLabel = Named(new KLabel(createRecordTaskFrame), "scheduledCaptureSettingsActionOnFinishLabel");
    actionOnFinishBox = Named(new QComboBox(createRecordTaskFrame), "scheduledCaptureSettingsActionOnFinishBox");
    buttonsFrame = Named(new KFrame(createRecordTaskFrame), "scheduledCaptureSettingsButtonsFrame");
    backButton = Named(new QPushButton(buttonsFrame), "scheduledCaptureSettingsBackButton");
    createButton = Named(new QPushButton(buttonsFrame), "scheduledCaptureSettingsCreateButton");
    startKeeper = new QTimer(widget);

    auto* modeGrid = Tight(new QGridLayout(captureModeFrame));
    modeGrid->addWidget(selectedAreaButton, 0, 0);
    modeGrid->addWidget(selectedAreaInfoButton, 0, 1, Qt::AlignLeft);
    modeGrid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    modeGrid->addWidget(fullScreenButton, 1, 0);
    modeGrid->addWidget(screenSelectBox, 1, 1, Qt::AlignRight);

    auto* buttonsRow = Tight(new QHBoxLayout(buttonsFrame));
    buttonsRow->addWidget(backButton);
    buttonsRow->addWidget(createButton);
    buttonsRow->addStretch();

    auto* grid = Tight(new QGridLayout(createRecordTaskFrame));
    grid->addWidget(settingsLabel, 0, 0, 1, 4);
    grid->addWidget(nameLabel, 1, 0);
    grid->addWidget(nameLineEdit, 1, 1, 1, 3);
    grid->addWidget(dateLabel, 2, 0);
    grid->addWidget(date, 2, 1, 1, 3, Qt::AlignLeft);
    grid->addWidget(timeLabel, 3, 0);
    grid->addWidget(startTime, 3, 1, Qt::AlignLeft);
    grid->addWidget(durationLabel, 3, 2, Qt::AlignRight);
    grid->addWidget(duration, 3, 3, Qt::AlignRight);
    grid->addWidget(captureModeLabel, 4, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(captureModeFrame, 4, 1, 1, 3);
    grid->addWidget(actionOnFinishLabel, 5, 0);
    grid->addWidget(actionOnFinishBox, 5, 1, 1, 3);
    grid->addWidget(buttonsFrame, 6, 0, 1, 4);

    auto* column = Tight(new QVBoxLayout(widget));
    column->addWidget(createRecordTaskFrame);
    column->addStretch();

    for (QWidget* edit : std::initializer_list<QWidget*>{nameLineEdit, date, startTime, duration})
        Util::RemoveMacFocusBorder(edit);
    if (auto* yearEdit = date->calendarWidget()->findChild<QWidget*>(QStringLiteral("qt_calendar_yearedit")))
        Util::RemoveMacFocusBorder(yearEdit);
    Util::ApplyWidgetStyle(selectedAreaInfoButton, QStringLiteral("QuestionButton"));
    Retranslate();
}

void CreateRecordTaskWidget::UI::Retranslate()
{
    settingsLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("CreateRecordTaskWidget", "New record:")));
    nameLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("CreateRecordTaskWidget", "File name:")));
    dateLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("CreateRecordTaskWidget", "Date:")));
    timeLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("CreateRecordTaskWidget", "Time:")));
    durationLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("CreateRecordTaskWidget", "Duration:")));
    captureModeLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("CreateRecordTaskWidget", "Capture:")));
    actionOnFinishLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("CreateRecordTaskWidget", "Action on finish:")));
    selectedAreaButton->setText(Translate(QT_TRANSLATE_NOOP("CreateRecordTaskWidget", "Selected area")));
    fullScreenButton->setText(Translate(QT_TRANSLATE_NOOP("CreateRecordTaskWidget", "Fullscreen")));
    backButton->setText(Translate(QT_TRANSLATE_NOOP("CreateRecordTaskWidget", "Back")));
    createButton->setText(Translate(QT_TRANSLATE_NOOP("CreateRecordTaskWidget", "Create")));
    selectedAreaInfoButton->setToolTip(Translate(QT_TRANSLATE_NOOP("CreateRecordTaskWidget", "Selected area tooltip")));

    Form::SetDisplayFormatKeepingRange(date, Translate(QT_TRANSLATE_NOOP("CreateRecordTaskWidget", "dd.MM.yyyy")));
    Form::SetDisplayFormatKeepingRange(startTime, Translate(QT_TRANSLATE_NOOP("CreateRecordTaskWidget", "hh:mm:ss")));
    duration->setDisplayFormat(Translate(QT_TRANSLATE_NOOP("CreateRecordTaskWidget", "hh:mm:ss")));
    if (date->calendarPopup())
    {
        QCalendarWidget* calendar = date->calendarWidget();
        calendar->setLocale(QLocale(QString::fromStdString(lookAndFeel->GetCurrentLocale())));
        calendar->adjustSize();
    }
}
}
