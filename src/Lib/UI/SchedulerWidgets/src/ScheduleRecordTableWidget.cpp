#include "SchedulerWidgets/ScheduleRecordTableWidget.h"

#include "FormHelpers.h"
#include "NextTaskName.h"

#include "Korvel/App/ConfirmationAlertBox.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/Scheduler/SchedulerHelper.h"
#include "Korvel/Util/WidgetStyle.h"
#include "KorvelWidget/KLabel.h"
#include "KorvelWidget/WidgetUtil.h"
#include "UtilUI/MaskController.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <glog/logging.h>

namespace Korvel::Rv::Scheduler::UI
{
using Form::Named;
using Form::Tight;

namespace
{
const char CONTEXT[] = "ScheduleRecordTableWidget";
const char STUB_ROW[] = "stubInfoRecordFrame";

QString Translate(const char* text)
{
    return QCoreApplication::translate(CONTEXT, text);
}

KLabel* RowLabel(QWidget* row, const char* name, const QString& text)
{
    auto* label = Named(new KLabel(row), name);
    label->setOriginalText(text);
    row->layout()->addWidget(label);
    return label;
}

// The row's date and time are those of the start in local time; a duration of a day or more
// has no time of day and shows nothing.
KFrame* BuildTaskRow(const RecordTime& record, QWidget* parent)
{
    auto* row = Named(new KFrame(parent), "infoRecordFrame");
    Tight(new QHBoxLayout(row));
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(record.start.time_since_epoch());
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(sinceEpoch.count());
    const auto duration = std::chrono::duration_cast<std::chrono::milliseconds>(record.duration);
    const QTime durationTime = QTime::fromMSecsSinceStartOfDay(static_cast<int>(
        std::min<long long>(duration.count(), std::numeric_limits<int>::max())));
    const bool durationFits = duration.count() >= 0 && duration.count() < 24LL * 3600 * 1000;
    RowLabel(row, "titleLabel", record.title)->setTextFormat(Qt::PlainText);
    RowLabel(row, "dateLabel", start.date().toString(Translate("dd.MM.yyyy")));
    RowLabel(row, "timeLabel", start.time().toString(Translate("hh:mm:ss")));
    RowLabel(row, "durationLabel", durationFits ? durationTime.toString(Translate("hh:mm:ss")) : QString());
    row->layout()->addWidget(Named(new QToolButton(row), "deleteToolButton"));
    static_cast<QHBoxLayout*>(row->layout())->addStretch();
    return row;
}

KFrame* BuildStubRow(QWidget* parent)
{
    auto* row = Named(new KFrame(parent), STUB_ROW);
    auto* layout = Tight(new QHBoxLayout(row));
    for (const char* name :
         {"stubTitleLabel", "stubDateLabel", "stubTimeLabel", "stubDurationLabel", "stubDeleteToolButton"})
        layout->addWidget(Named(new QFrame(row), name));
    layout->addStretch();
    return row;
}
}

struct ScheduleRecordTableWidget::Impl
{
    Impl(ScheduleRecordTableWidget* owner, const std::shared_ptr<App::ISettingsManager>& settings)
        : widget(owner)
        , settingsManager(settings)
    {
        auto* layout = Tight(new QVBoxLayout(widget));
        headerFrame = Named(new KFrame(widget), "headerFrame");
        auto* header = Tight(new QHBoxLayout(headerFrame));
        headerTitleLabel = Named(new KLabel(headerFrame), "headerTitleLabel");
        headerDateLabel = Named(new KLabel(headerFrame), "headerDateLabel");
        headerTimeLabel = Named(new KLabel(headerFrame), "headerTimeLabel");
        headerDurationLabel = Named(new KLabel(headerFrame), "headerDurationLabel");
        for (QWidget* label : {headerTitleLabel, headerDateLabel, headerTimeLabel, headerDurationLabel})
            header->addWidget(label);
        header->addWidget(Util::createSpacer(headerFrame, QStringLiteral("endHeaderSpacer")));
        header->addStretch();

        scrollArea = Named(new QScrollArea(widget), "recordTableScrollArea");
        scrollArea->setWidgetResizable(true);
        scrollArea->setFrameShape(QFrame::NoFrame);
        tableFrame = Named(new KFrame(scrollArea), "recordTableFrame");
        tableLayout = Tight(new QVBoxLayout(tableFrame));
        tableLayout->addStretch();
        scrollArea->setWidget(tableFrame);
        new Rv::UI::Util::WheelEventsBlocker(scrollArea->viewport());

        layout->addWidget(headerFrame);
        layout->addWidget(scrollArea);
        RetranslateHeader();
    }

    void RetranslateHeader()
    {
        headerTitleLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("ScheduleRecordTableWidget", "File name")));
        headerDateLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("ScheduleRecordTableWidget", "Date")));
        headerTimeLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("ScheduleRecordTableWidget", "Time")));
        headerDurationLabel->setOriginalText(Translate(QT_TRANSLATE_NOOP("ScheduleRecordTableWidget", "Duration")));
    }

    // The placeholder row is there exactly while the table holds no task.
    void UpdateStubRecordInLayout()
    {
        const std::uint64_t count = tasks.GetRecordCount();
        if (count >= 2)
            return;
        QWidget* stub = tableFrame->findChild<QWidget*>(QLatin1String(STUB_ROW));
        if (count == 0 && !stub)
        {
            tableLayout->insertWidget(0, BuildStubRow(tableFrame));
            return;
        }
        if (stub)
        {
            tableLayout->removeWidget(stub);
            delete stub;
        }
    }

    ScheduleRecordTableWidget* widget;
    NotNull<std::shared_ptr<App::ISettingsManager>> settingsManager;
    SchedulerHelper tasks;
    KFrame* headerFrame = nullptr;
    KLabel* headerTitleLabel = nullptr;
    KLabel* headerDateLabel = nullptr;
    KLabel* headerTimeLabel = nullptr;
    KLabel* headerDurationLabel = nullptr;
    QScrollArea* scrollArea = nullptr;
    KFrame* tableFrame = nullptr;
    QVBoxLayout* tableLayout = nullptr;
};

ScheduleRecordTableWidget::ScheduleRecordTableWidget(const std::shared_ptr<App::ISettingsManager>& settingsManager,
                                                     QWidget* parent)
    : KFrame(parent)
    , m_impl(new Impl(this, settingsManager))
{
    connect(this, &ScheduleRecordTableWidget::ScheduleChanged, this, &ScheduleRecordTableWidget::UpdateHeight,
            Qt::DirectConnection);
    m_impl->UpdateStubRecordInLayout();
    ensurePolished();
    adjustSize();
    emit ScheduleChanged();
}

ScheduleRecordTableWidget::~ScheduleRecordTableWidget() = default;

void ScheduleRecordTableWidget::FillScheduleTable(const std::vector<RecordTime>& schedule)
{
    for (const RecordTime& record : schedule)
        AddRecordToSchedule(record);
}

void ScheduleRecordTableWidget::AddRecordToSchedule(const RecordTime& record)
{
    const int position = m_impl->tasks.AddRecord(record);
    if (position < 0)
    {
        LOG(INFO) << "The scheduled task \"" << record.title.toStdString()
                  << "\" is not listed: it is past, its name is taken or its time overlaps another task";
        return;
    }
    KFrame* row = BuildTaskRow(record, m_impl->tableFrame);
    row->installEventFilter(this);
    const QString title = record.title;
    QPointer<KFrame> guardedRow(row);
    connect(row->findChild<QToolButton*>(QStringLiteral("deleteToolButton")), &QToolButton::clicked, this,
            [this, title, guardedRow] {
                App::ConfirmationAlertBox box(
                    m_impl->settingsManager.get(), Util::AlertBox::Question, QString(),
                    Translate(QT_TRANSLATE_NOOP("ScheduleRecordTableWidget",
                                                "The task will be permanently deleted from the recording schedule. "
                                                "Are you sure you want to delete the task?")),
                    QMessageBox::Ok | QMessageBox::Cancel, window(),
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
                box.SetConfirmationId("remove_schedule_record_always");
                box.SetConfirmationText(Translate(QT_TRANSLATE_NOOP("ScheduleRecordTableWidget", "Always delete")));
                box.button(QMessageBox::Ok)->setText(Translate(QT_TRANSLATE_NOOP("ScheduleRecordTableWidget", "Delete")));
                // The question runs its own event loop: the table or the row (the table was
                // cleared meanwhile) may have gone when it returns.
                QPointer<ScheduleRecordTableWidget> self(this);
                if (box.Exec() != QMessageBox::Ok || !self || !guardedRow)
                    return;
                guardedRow->deleteLater();
                m_impl->tableLayout->removeWidget(guardedRow);
                m_impl->tasks.RemoveRecord(title);
                m_impl->UpdateStubRecordInLayout();
                emit ScheduleChanged();
            });
    m_impl->tableLayout->insertWidget(position, row);
    m_impl->UpdateStubRecordInLayout();
    emit ScheduleChanged();
}

void ScheduleRecordTableWidget::ClearSchedule()
{
    m_impl->tasks.ClearSchedule();
    for (int index = 0; index < m_impl->tableLayout->count();)
    {
        QLayoutItem* item = m_impl->tableLayout->itemAt(index);
        if (QWidget* widget = item->widget())
        {
            m_impl->tableLayout->removeWidget(widget);
            delete widget;
            continue;
        }
        ++index;
    }
    m_impl->UpdateStubRecordInLayout();
    emit ScheduleChanged();
}

QString ScheduleRecordTableWidget::GetNextDefaultTaskName() const
{
    return NextTaskName(Translate(QT_TRANSLATE_NOOP("ScheduleRecordTableWidget", "Task ")),
                        m_impl->tasks.GetPreparedSchedule());
}

std::vector<RecordTime> ScheduleRecordTableWidget::GetPreparedSchedule() const
{
    return m_impl->tasks.GetPreparedSchedule();
}

std::uint64_t ScheduleRecordTableWidget::GetRecordCount() const
{
    return m_impl->tasks.GetRecordCount();
}

bool ScheduleRecordTableWidget::IsEmptySchedule() const
{
    return m_impl->tasks.GetRecordCount() == 0;
}

bool ScheduleRecordTableWidget::DoesTitleAlreadyExists(const QString& title) const
{
    return m_impl->tasks.DoesTitleAlreadyExists(title);
}

bool ScheduleRecordTableWidget::DoesCaptureTimeIntersected(const RecordTime& record) const
{
    return m_impl->tasks.DoesCaptureTimeIntersected(record);
}

void ScheduleRecordTableWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_impl)
        m_impl->RetranslateHeader();
    KFrame::changeEvent(event);
}

// Rows light up together while the pointer is over them.
bool ScheduleRecordTableWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
    {
        if (auto* row = qobject_cast<QWidget*>(watched))
        {
            const QString style = event->type() == QEvent::Enter ? QStringLiteral("Hover") : QStringLiteral("Normal");
            for (QWidget* child : row->findChildren<QWidget*>())
                Util::ApplyWidgetStyle(child, style);
        }
    }
    return KFrame::eventFilter(watched, event);
}

// One row per task up to maxRecordCount; the scroll area shows the rest.
void ScheduleRecordTableWidget::UpdateHeight()
{
    if (!m_impl)
        return;
    const auto count = static_cast<long long>(m_impl->tasks.GetRecordCount());
    long long rows = std::min<long long>(count, m_maxRecordCount);
    if (rows <= 0)
        rows = 1;
    long long height = m_minHeight + rows * m_heightStep;
    if (count > rows)
        height += m_heightOverflow;
    setFixedHeight(static_cast<int>(height));
}
}
