#include "SchedulerWidgets/RecordSchedulerWidget.h"

#include "RecordSchedulerWidgetForm.h"

#include "SchedulerWidgets/CreateRecordTaskWidget.h"
#include "SchedulerWidgets/ScheduleRecordTableWidget.h"

#include "Korvel/Rv/Scheduler/QDateTimeToTimePoint.h"
#include "Korvel/Rv/Scheduler/SchedulerSettings.h"
#include "Korvel/Rv/UserSettings/CaptureFinishActionSettings.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Util/AlertBox.h"
#include "Korvel/Util/PathUtils.h"
#include "Korvel/Util/WidgetStyle.h"
#include "SettingsController/ISettingsWatcher.h"
#include "UtilUI/PowerActions.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimeEdit>

#include <glog/logging.h>

namespace Korvel::Rv::Scheduler::UI
{
namespace
{
// More than this many free bytes on the results' volume let a schedule be saved.
constexpr std::int64_t MIN_FREE_BYTES = 1000000000;
constexpr Qt::WindowFlags ALERT_FLAGS = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
constexpr int TABLE_PAGE = 0;
constexpr int EDITOR_PAGE = 1;

QString Translate(const char* text)
{
    return QCoreApplication::translate("RecordSchedulerWidget", text);
}

std::chrono::microseconds Microseconds(const QTime& time)
{
    return std::chrono::milliseconds(QTime(0, 0).msecsTo(time));
}

// The folder itself when it exists, else its nearest existing parent: a results folder that is
// not created yet will be created on that volume.
QString NearestExistingFolder(const QString& path)
{
    QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!current.isEmpty() && !QFileInfo::exists(current))
    {
        const QString parent = QFileInfo(current).path();
        if (parent == current)
            break;
        current = parent;
    }
    return current;
}
}

RecordSchedulerWidget::RecordSchedulerWidget(const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                                             const std::shared_ptr<ICaptureLimitHelper>& /*captureLimitHelper*/,
                                             const std::shared_ptr<App::ISettingsManager>& settingsManager,
                                             QWidget* parent)
    : KFrame(parent)
    , m_ui(new UI(lookAndFeel, settingsManager, this))
{
    m_ui->limitedSettingsFrame->hide();
    m_ui->stack->hide();
    m_ui->duration->setTime(MINIMUM_CAPTURE_DURATION);

    connect(m_ui->limitedButton, &QRadioButton::toggled, this, &RecordSchedulerWidget::OnLimitedModeToggled);
    connect(m_ui->scheduledButton, &QRadioButton::toggled, this, &RecordSchedulerWidget::OnScheduledModeToggled);
    connect(m_ui->duration, &QTimeEdit::timeChanged, this, &RecordSchedulerWidget::OnDurationChanged);
    connect(m_ui->actionOnFinishBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &RecordSchedulerWidget::OnFinishActionChanged);
    connect(m_ui->table, &ScheduleRecordTableWidget::ScheduleChanged, this, &RecordSchedulerWidget::OnScheduleChanged);
    connect(m_ui->addButton, &QPushButton::clicked, this, &RecordSchedulerWidget::OnAddRecordClicked);
    for (auto changed : {&CreateRecordTaskWidget::TaskNameChanged, &CreateRecordTaskWidget::RecordDateChanged,
                         &CreateRecordTaskWidget::RecordStartTimeChanged, &CreateRecordTaskWidget::RecordDurationChanged})
        connect(m_ui->editor, changed, this, [this] { UpdateControlsState(ValidateRecord()); });
    connect(m_ui->editor, &CreateRecordTaskWidget::BackButtonClicked, this, [this] {
        if (ProcessUnsavedRecord())
            m_ui->stack->setCurrentIndex(TABLE_PAGE);
    });
    connect(m_ui->editor, &CreateRecordTaskWidget::CreateTaskButtonClicked, this,
            &RecordSchedulerWidget::ScheduleNewRecord);
    Retranslate();
}

RecordSchedulerWidget::~RecordSchedulerWidget()
{
    delete m_ui;
}

void RecordSchedulerWidget::SetSchedulerSettings(const NotNull<std::shared_ptr<SchedulerSettings>>& settings)
{
    m_schedulerSettings = settings;
}

void RecordSchedulerWidget::SetCaptureFinishActionSettings(
    const NotNull<std::shared_ptr<CaptureFinishActionSettings>>& settings)
{
    m_finishActionSettings = settings;
}

void RecordSchedulerWidget::SetPathSettings(const NotNull<std::shared_ptr<PathsSettings>>& settings)
{
    m_pathsSettings = settings;
}

void RecordSchedulerWidget::SetSettingsWatcher(const NotNull<std::shared_ptr<ISettingsWatcher>>& watcher)
{
    m_watcher = watcher;
}

// The handlers run as the controls change, so the watcher hears the stored values again and
// keeps nothing pending for them. The table is emptied first: tasks added in an earlier run of
// the dialog that was cancelled must not come back.
void RecordSchedulerWidget::RestoreSettings()
{
    m_ui->actionOnFinishBox->setCurrentIndex(static_cast<int>(m_finishActionSettings->GetCaptureFinishAction()));
    const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(m_schedulerSettings->GetDurationLimit());
    m_ui->duration->setTime(QTime::fromMSecsSinceStartOfDay(static_cast<int>(
        std::clamp<long long>(limit.count(), 0, QTime(23, 59, 59).msecsSinceStartOfDay()))));
    m_ui->table->ClearSchedule();
    m_ui->table->FillScheduleTable(m_schedulerSettings->GetSchedule());
    const bool scheduled = m_schedulerSettings->IsSchedulerEnabled();
    const bool limited = m_schedulerSettings->IsDurationLimitEnabled();
    m_ui->disableButton->setChecked(!scheduled && !limited);
    m_ui->limitedButton->setChecked(limited);
    m_ui->scheduledButton->setChecked(scheduled);
}

bool RecordSchedulerWidget::ValidateSettings()
{
    if (!m_ui->scheduledButton->isChecked())
        return true;
    if (!ProcessUnsavedRecord())
        return false;
    return HasEnoughDiskSpace();
}

void RecordSchedulerWidget::Retranslate()
{
    m_ui->Retranslate();
    const int index = m_ui->actionOnFinishBox->currentIndex();
    const QSignalBlocker blocker(m_ui->actionOnFinishBox);
    Rv::UI::ClearAndFillPowerActionsComboBox(m_ui->actionOnFinishBox);
    m_ui->actionOnFinishBox->setCurrentIndex(index);
}

bool RecordSchedulerWidget::ProcessUnsavedRecord()
{
    if (m_ui->stack->currentIndex() != EDITOR_PAGE)
        return true;
    QPointer<RecordSchedulerWidget> self(this);
    Util::AlertBox box(Util::AlertBox::Question, QString(),
                       Translate(QT_TRANSLATE_NOOP("RecordSchedulerWidget",
                                                   "The task hasn't been saved. Would you like to add this task to the "
                                                   "recording schedule?")),
                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, window(), ALERT_FLAGS);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setObjectName(QStringLiteral("RecordSchedulerWidget_UnsavedRecordAlertBox"));
    box.button(QMessageBox::Yes)->setText(Translate(QT_TRANSLATE_NOOP("RecordSchedulerWidget", "Add")));
    box.button(QMessageBox::No)->setText(Translate(QT_TRANSLATE_NOOP("RecordSchedulerWidget", "Don't Add")));
    const QMessageBox::StandardButton answer = box.Exec();
    // The question ran its own event loop: the page may have gone with its dialog meanwhile.
    if (!self)
        return false;
    if (answer == QMessageBox::No)
        return true;
    if (answer != QMessageBox::Yes)
        return false;
    const ValidateError error = ValidateRecord();
    UpdateControlsState(error);
    if (error != None)
        return false;
    ScheduleNewRecord();
    return true;
}

ValidateError RecordSchedulerWidget::ValidateRecord() const
{
    const QString name = m_ui->editor->GetTaskName();
    if (name.isEmpty())
        return EmptyTaskName;
    if (m_ui->table->DoesTitleAlreadyExists(name))
        return TitleAlreadyExists;
    RecordTime probe;
    probe.start = QDateTimeToTimePoint(m_ui->editor->GetStartCaptureTime());
    probe.duration = Microseconds(m_ui->editor->GetCaptureDuration());
    if (m_ui->table->DoesCaptureTimeIntersected(probe))
        return CaptureTimeIntersected;
    return None;
}

void RecordSchedulerWidget::UpdateControlsState(ValidateError error)
{
    m_ui->editor->UpdateControlsState(error);
}

void RecordSchedulerWidget::ScheduleNewRecord()
{
    if (!m_watcher)
        return;
    const CreateRecordTaskWidget* editor = m_ui->editor;
    RecordTime record;
    record.title = editor->GetTaskName();
    record.start = QDateTimeToTimePoint(editor->GetStartCaptureTime());
    record.duration = Microseconds(editor->GetCaptureDuration());
    record.displayNumber = editor->IsFullVistrel() ? editor->GetDisplayNumber() : -1;
    record.finishAction = static_cast<PowerAction>(editor->GetFinishAction());
    m_ui->table->AddRecordToSchedule(record);
    m_ui->stack->setCurrentIndex(TABLE_PAGE);
}

void RecordSchedulerWidget::showEvent(QShowEvent* event)
{
    m_ui->stack->setCurrentIndex(TABLE_PAGE);
    KFrame::showEvent(event);
}

void RecordSchedulerWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_ui)
        Retranslate();
    KFrame::changeEvent(event);
}

// The handlers read the button's state rather than the signal's: when leaving the schedule is
// refused, the selection is put back while the group is still telling of the change.
void RecordSchedulerWidget::OnLimitedModeToggled()
{
    const bool on = m_ui->limitedButton->isChecked();
    m_ui->limitedSettingsFrame->setVisible(on);
    Util::ApplyWidgetStyle(m_ui->limitedButtonFrame, on ? QStringLiteral("Active") : QStringLiteral("Inactive"));
    if (m_watcher)
        m_watcher->OnDurationLimitEnabledChanged(on);
}

// Leaving the scheduled mode drops its tasks, after the user agreed; otherwise the mode stays.
void RecordSchedulerWidget::OnScheduledModeToggled()
{
    const bool on = m_ui->scheduledButton->isChecked();
    if (!on && !m_ui->table->IsEmptySchedule())
    {
        QPointer<RecordSchedulerWidget> self(this);
        Util::AlertBox box(Util::AlertBox::Warning, QString(),
                           Translate(QT_TRANSLATE_NOOP("RecordSchedulerWidget",
                                                       "All tasks will be permanently deleted from the recording "
                                                       "schedule. Are you sure you want to continue?")),
                           QMessageBox::Ok | QMessageBox::Cancel, window(), ALERT_FLAGS);
        box.button(QMessageBox::Ok)->setText(Translate(QT_TRANSLATE_NOOP("RecordSchedulerWidget", "Continue")));
        const QMessageBox::StandardButton answer = box.Exec();
        if (!self)
            return;
        if (answer != QMessageBox::Ok)
        {
            m_ui->limitedButton->setChecked(false);
            m_ui->disableButton->setChecked(false);
            m_ui->scheduledButton->click();
            return;
        }
        m_ui->table->ClearSchedule();
    }
    m_ui->stack->setVisible(on);
    Util::ApplyWidgetStyle(m_ui->scheduledButtonFrame, on ? QStringLiteral("Active") : QStringLiteral("Inactive"));
}

void RecordSchedulerWidget::OnDurationChanged()
{
    const QSignalBlocker blocker(m_ui->duration);
    if (m_ui->duration->time() < MINIMUM_CAPTURE_DURATION)
        m_ui->duration->setTime(MINIMUM_CAPTURE_DURATION);
    if (m_watcher)
        m_watcher->OnDurationLimitChanged(Microseconds(m_ui->duration->time()));
}

void RecordSchedulerWidget::OnFinishActionChanged(int index)
{
    if (m_watcher)
        m_watcher->OnCaptureFinishActionChanged(static_cast<PowerAction>(index));
}

void RecordSchedulerWidget::OnScheduleChanged()
{
    if (!m_watcher)
        return;
    m_watcher->OnScheduleTimeChanged(m_ui->table->GetPreparedSchedule());
    m_watcher->OnSchedulerEnabledChanged(!m_ui->table->IsEmptySchedule());
}

void RecordSchedulerWidget::OnAddRecordClicked()
{
    const QString name = m_ui->table->GetNextDefaultTaskName();
    m_ui->stack->setCurrentIndex(EDITOR_PAGE);
    {
        const QSignalBlocker blocker(m_ui->editor);
        m_ui->editor->SetDefaultSettings(name);
    }
    UpdateControlsState(ValidateRecord());
}

bool RecordSchedulerWidget::HasEnoughDiskSpace()
{
    const QString folder = NearestExistingFolder(m_pathsSettings->GetResultsFolderPath());
    const std::int64_t freeSize = Util::GetAvailableDiskSpace(Korvel::ioPath(folder.toStdString()));
    if (freeSize > MIN_FREE_BYTES)
        return true;
    LOG(WARNING) << __PRETTY_FUNCTION__ << ": freeSize=" << freeSize << "; min required=" << MIN_FREE_BYTES;
    Util::AlertBox box(Util::AlertBox::Warning, QString(),
                       QCoreApplication::translate("CaptureControllerWrapper",
                                                   "Not Enough Disk Space. Free more disk space and try again. Or set "
                                                   "a different disk drive for storing output videos in File "
                                                   "Preferences. "),
                       QMessageBox::Ok, window(), ALERT_FLAGS);
    box.Exec();
    return false;
}
}
