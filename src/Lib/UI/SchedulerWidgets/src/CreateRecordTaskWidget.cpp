#include "SchedulerWidgets/CreateRecordTaskWidget.h"

#include "CreateRecordTaskWidgetForm.h"

#include "Korvel/Util/Validators.h"
#include "Korvel/Util/WidgetStyle.h"
#include "UtilUI/PowerActions.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QTimer>
#include <QToolTip>

namespace Korvel::Rv::Scheduler::UI
{
namespace
{
constexpr int START_KEEPER_PERIOD_MS = 300;
constexpr int START_MOVED_AHEAD_S = 10;
constexpr int ERROR_TOOLTIP_MS = 10000;
constexpr int MAX_NAME_LENGTH = 100;

QDateTime StartOfToday()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

// The verdict's text and the field it belongs to; no text for None.
const char* ErrorText(ValidateError error)
{
    switch (error)
    {
    case EmptyTaskName:
        return QT_TRANSLATE_NOOP("CreateRecordTaskWidget", "Need select task name");
    case TitleAlreadyExists:
        return QT_TRANSLATE_NOOP("CreateRecordTaskWidget", "Task with this title already exist");
    case CaptureTimeIntersected:
        return QT_TRANSLATE_NOOP("CreateRecordTaskWidget",
                                 "Curent capture time intersect with other capture time in the list");
    default:
        return nullptr;
    }
}

void RefillPowerActions(QComboBox* box)
{
    const int index = box->currentIndex();
    const QSignalBlocker blocker(box);
    Rv::UI::ClearAndFillPowerActionsComboBox(box);
    box->setCurrentIndex(index);
}
}

CreateRecordTaskWidget::CreateRecordTaskWidget(const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                                               QWidget* parent)
    : KFrame(parent)
    , m_ui(std::make_unique<UI>(lookAndFeel, this))
{
    m_ui->nameLineEdit->setMaxLength(MAX_NAME_LENGTH);
    m_ui->nameLineEdit->setValidator(Util::GetFilenameValidator(this));
    m_ui->duration->setTime(MINIMUM_CAPTURE_DURATION);

    const QDateTime now = QDateTime::currentDateTime();
    m_ui->startTime->setDateTime(now);
    m_ui->startTime->setMinimumDateTime(now);
    m_ui->date->setDateTime(now);
    m_ui->date->setMinimumDateTime(StartOfToday());

    m_ui->fullScreenButton->setChecked(true);
    m_ui->screenSelectBox->setEnabled(true);

    connect(qApp, &QGuiApplication::screenRemoved, this, &CreateRecordTaskWidget::FillScreenList);
    connect(qApp, &QGuiApplication::screenAdded, this, &CreateRecordTaskWidget::FillScreenList);
    connect(m_ui->nameLineEdit, &QLineEdit::textChanged, this, &CreateRecordTaskWidget::TaskNameChanged);
    connect(m_ui->date, &QDateTimeEdit::dateChanged, this, &CreateRecordTaskWidget::OnDateChanged);
    connect(m_ui->startTime, &QDateTimeEdit::dateTimeChanged, this, &CreateRecordTaskWidget::RecordStartTimeChanged);
    connect(m_ui->duration, &QTimeEdit::timeChanged, this, &CreateRecordTaskWidget::OnDurationChanged);
    connect(m_ui->fullScreenButton, &QRadioButton::toggled, m_ui->screenSelectBox, &QComboBox::setEnabled);
    connect(m_ui->backButton, &QPushButton::clicked, this, &CreateRecordTaskWidget::BackButtonClicked);
    connect(m_ui->createButton, &QPushButton::clicked, this, &CreateRecordTaskWidget::CreateTaskButtonClicked);
    QPushButton* info = m_ui->selectedAreaInfoButton;
    connect(info, &QPushButton::clicked, this,
            [info] { QToolTip::showText(info->mapToGlobal(QPoint(0, 0)), info->toolTip()); });
    connect(m_ui->startKeeper, &QTimer::timeout, this, &CreateRecordTaskWidget::KeepStartInFuture);

    m_ui->startKeeper->start(START_KEEPER_PERIOD_MS);
    FillScreenList();
    Retranslate();
}

CreateRecordTaskWidget::~CreateRecordTaskWidget() = default;

QString CreateRecordTaskWidget::GetTaskName() const
{
    return m_ui->nameLineEdit->text().trimmed();
}

QDateTime CreateRecordTaskWidget::GetStartCaptureTime() const
{
    return m_ui->startTime->dateTime();
}

QTime CreateRecordTaskWidget::GetCaptureDuration() const
{
    return m_ui->duration->time();
}

bool CreateRecordTaskWidget::IsFullVistrel() const
{
    return m_ui->fullScreenButton->isChecked();
}

int CreateRecordTaskWidget::GetDisplayNumber() const
{
    return m_ui->screenSelectBox->currentIndex();
}

int CreateRecordTaskWidget::GetFinishAction() const
{
    return m_ui->actionOnFinishBox->currentIndex();
}

void CreateRecordTaskWidget::UpdateControlsState(ValidateError error)
{
    if (!isVisible())
        return;
    for (QWidget* field : std::initializer_list<QWidget*>{m_ui->nameLineEdit, m_ui->startTime})
    {
        Util::ApplyWidgetStyle(field, QStringLiteral("Normal"));
        field->setToolTip(QString());
    }
    if (const char* text = ErrorText(error))
    {
        QWidget* field = error == CaptureTimeIntersected ? static_cast<QWidget*>(m_ui->startTime)
                                                         : static_cast<QWidget*>(m_ui->nameLineEdit);
        const QString message = QCoreApplication::translate("CreateRecordTaskWidget", text);
        Util::ApplyWidgetStyle(field, QStringLiteral("Invalid"));
        field->setToolTip(message);
        QToolTip::showText(mapToGlobal(field->mapTo(this, QPoint(0, 0))), message, field, QRect(), ERROR_TOOLTIP_MS);
    }
    m_ui->createButton->setEnabled(error == None);
}

void CreateRecordTaskWidget::SetDefaultSettings(const QString& name)
{
    m_ui->nameLineEdit->setText(name);
    m_ui->actionOnFinishBox->setCurrentIndex(0);
    m_ui->fullScreenButton->setChecked(true);
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int primary = screens.indexOf(QGuiApplication::primaryScreen());
    m_ui->screenSelectBox->setCurrentIndex(primary >= 0 ? primary : 0);
}

void CreateRecordTaskWidget::Retranslate()
{
    m_ui->Retranslate();
    RefillPowerActions(m_ui->actionOnFinishBox);
}

// One entry per screen, named as the system names it (without the "\\.\" prefix of device
// paths); the list shows only when there is a choice.
void CreateRecordTaskWidget::FillScreenList()
{
    QComboBox* box = m_ui->screenSelectBox;
    const QSignalBlocker blocker(box);
    box->clear();
    for (QScreen* screen : QGuiApplication::screens())
        box->addItem(QString(screen->name()).remove(QStringLiteral("\\\\.\\")));
    box->setVisible(box->count() > 1);
}

void CreateRecordTaskWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_ui)
        Retranslate();
    KFrame::changeEvent(event);
}

// The start edit follows the chosen day and keeps its time of day and its minimum.
void CreateRecordTaskWidget::OnDateChanged(const QDate& date)
{
    const QTime time = m_ui->startTime->time();
    const QDateTime minimum = m_ui->startTime->minimumDateTime();
    m_ui->startTime->setDate(date);
    m_ui->startTime->setTime(time);
    m_ui->startTime->setMinimumDateTime(minimum);
    emit RecordDateChanged();
}

void CreateRecordTaskWidget::OnDurationChanged()
{
    const QSignalBlocker blocker(m_ui->duration);
    if (m_ui->duration->time() < MINIMUM_CAPTURE_DURATION)
        m_ui->duration->setTime(MINIMUM_CAPTURE_DURATION);
    emit RecordDurationChanged();
}

// A start that has fallen into the past moves ten seconds ahead; the date edit follows unless
// its calendar is open.
void CreateRecordTaskWidget::KeepStartInFuture()
{
    const QDateTime now = QDateTime::currentDateTime();
    if (m_ui->startTime->dateTime() >= now)
        return;
    m_ui->startTime->setDateTime(now.addSecs(START_MOVED_AHEAD_S));
    m_ui->startTime->setMinimumDateTime(now);
    if (m_ui->date->calendarWidget()->isVisible())
        return;
    m_ui->date->setDateTime(m_ui->startTime->dateTime());
    m_ui->date->setMinimumDateTime(StartOfToday());
}
}
