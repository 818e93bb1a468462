#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/Scheduler/RecordTime.h"

#include "KorvelWidget/KFrame.h"

#include <QString>

#include <memory>
#include <vector>

namespace Korvel::App
{
class ISettingsManager;
}

namespace Korvel::Rv::Scheduler::UI
{
// The table of scheduled recording tasks: a header, one row per task (name, date, start time,
// duration and a delete button), a placeholder row while it is empty, and a height that follows
// the number of tasks. The task list decides the order and refuses tasks that cannot run.
class ScheduleRecordTableWidget : public KFrame
{
    Q_OBJECT
    Q_PROPERTY(int minHeight READ GetMinHeight WRITE SetMinHeight)
    Q_PROPERTY(int maxRecordCount READ GetMaxRecordCount WRITE SetMaxRecordCount)
    Q_PROPERTY(int heightStep READ GetHeightStep WRITE SetHeightStep)
    Q_PROPERTY(int heightOverflow READ GetHeightOverflow WRITE SetHeightOverflow)

public:
    // Throws std::logic_error for a null settings manager.
    ScheduleRecordTableWidget(const std::shared_ptr<App::ISettingsManager>& settingsManager, QWidget* parent);
    ~ScheduleRecordTableWidget() override;

    // Adds each task in turn, as AddRecordToSchedule does; the table is not emptied first.
    void FillScheduleTable(const std::vector<RecordTime>& schedule);
    // A task the task list refuses adds no row, emits nothing and is logged at INFO.
    void AddRecordToSchedule(const RecordTime& record);
    void ClearSchedule();

    // "Task " followed by one more than the highest number of the tasks named so.
    QString GetNextDefaultTaskName() const;
    std::vector<RecordTime> GetPreparedSchedule() const;
    std::uint64_t GetRecordCount() const;
    bool IsEmptySchedule() const;
    bool DoesTitleAlreadyExists(const QString& title) const;
    bool DoesCaptureTimeIntersected(const RecordTime& record) const;

    int GetMinHeight() const { return m_minHeight; }
    void SetMinHeight(int value) { m_minHeight = value; }
    int GetMaxRecordCount() const { return m_maxRecordCount; }
    void SetMaxRecordCount(int value) { m_maxRecordCount = value; }
    int GetHeightStep() const { return m_heightStep; }
    void SetHeightStep(int value) { m_heightStep = value; }
    int GetHeightOverflow() const { return m_heightOverflow; }
    void SetHeightOverflow(int value) { m_heightOverflow = value; }

signals:
    void ScheduleChanged();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateHeight();

    int m_minHeight = 20;
    int m_maxRecordCount = 2;
    int m_heightStep = 20;
    int m_heightOverflow = 0;

    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
