/*
 * Keeps planned recordings in one list sorted by start, in which no two share a title or overlap.
 * AddRecord upholds this by testing a candidate with the two query methods before it inserts.
 * Removing or clearing cannot break the rules, and GetPreparedSchedule hands out a copy.
 */
#include "Korvel/Rv/Scheduler/SchedulerHelper.h"

#include "Korvel/Time/SystemClock.h"

#include <algorithm>

namespace Korvel::Rv
{
namespace
{
Time::IClock::time_point EndOf(const RecordTime& record)
{
    return record.start + record.duration;
}

bool StartsEarlier(const RecordTime& left, const RecordTime& right)
{
    return left.start < right.start;
}
}

SchedulerHelper::SchedulerHelper()
    : SchedulerHelper(std::make_shared<Time::SystemClock>())
{
}

// A null clock is replaced by the system clock, so AddRecord can use m_clock without a check.
SchedulerHelper::SchedulerHelper(std::shared_ptr<const Time::ISystemClock> clock)
    : m_clock(clock ? std::move(clock) : std::make_shared<Time::SystemClock>())
{
}

SchedulerHelper::~SchedulerHelper() = default;

int SchedulerHelper::AddRecord(const RecordTime& record)
{
    // Trimming serves only the blank test: the title is stored as given. A start equal to the
    // current time passes.
    if (record.title.trimmed().isEmpty() || DoesTitleAlreadyExists(record.title) ||
        record.start < m_clock->Now() || DoesCaptureTimeIntersected(record))
        return -1;
    // After the records that start at the same time, so equal starts keep the order of adding.
    const auto position = std::upper_bound(m_records.begin(), m_records.end(), record, StartsEarlier);
    // Taken before the insert, which may reallocate the list and invalidate the position.
    const auto index = position - m_records.begin();
    m_records.insert(position, record);
    return static_cast<int>(index);
}

void SchedulerHelper::RemoveRecord(const QString& title)
{
    const auto found = std::find_if(m_records.begin(), m_records.end(),
                                    [&title](const RecordTime& record) { return record.title == title; });
    if (found != m_records.end())
        m_records.erase(found);
}

void SchedulerHelper::ClearSchedule()
{
    m_records.clear();
}

std::vector<RecordTime> SchedulerHelper::GetPreparedSchedule() const
{
    return m_records;
}

std::uint64_t SchedulerHelper::GetRecordCount() const
{
    return m_records.size();
}

bool SchedulerHelper::DoesTitleAlreadyExists(const QString& title) const
{
    return std::any_of(m_records.begin(), m_records.end(),
                       [&title](const RecordTime& record) { return record.title == title; });
}

// Half-open spans [start, start + duration) overlap when each starts before the other ends.
bool SchedulerHelper::DoesCaptureTimeIntersected(const RecordTime& record) const
{
    // With a record held from 60 to 90, a candidate from 90 to 120 passes, since 90 < 90 is false.
    return std::any_of(m_records.begin(), m_records.end(), [&record](const RecordTime& held) {
        return record.start < EndOf(held) && held.start < EndOf(record);
    });
}
}
