#pragma once

#include "Korvel/Rv/Scheduler/RecordTime.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace Korvel::Time
{
class ISystemClock;
}

namespace Korvel::Rv
{
// A working list of scheduled records, kept in order of start, that accepts only records that
// can run: a title that is not blank and not held yet, a start not in the past and a time span
// [start, start + duration) that overlaps no held record.
class SchedulerHelper
{
public:
    // "Now" is the wall clock.
    SchedulerHelper();
    explicit SchedulerHelper(std::shared_ptr<const Time::ISystemClock> clock);
    ~SchedulerHelper();

    SchedulerHelper(const SchedulerHelper&) = default;
    SchedulerHelper& operator=(const SchedulerHelper&) = default;

    // The position the record now holds, or -1 when it is refused.
    int AddRecord(const RecordTime& record);
    // Removes the record with exactly this title, if any.
    void RemoveRecord(const QString& title);
    void ClearSchedule();

    std::vector<RecordTime> GetPreparedSchedule() const;
    std::uint64_t GetRecordCount() const;
    // Exact, case-sensitive comparison.
    bool DoesTitleAlreadyExists(const QString& title) const;
    bool DoesCaptureTimeIntersected(const RecordTime& record) const;

private:
    std::shared_ptr<const Time::ISystemClock> m_clock;
    std::vector<RecordTime> m_records;
};
}
