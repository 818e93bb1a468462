/*
 * Finds a marked line in a glog text and converts its local wall-clock stamp to CLOCK_MONOTONIC
 * nanoseconds, so that it can be compared with times measured in this process.
 */
#include "LogTimes.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include <time.h>

namespace Latency
{
namespace
{
std::int64_t Nanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The wall-clock time of a glog line in nanoseconds since the epoch; -1 for another line.
std::int64_t WallTimeOf(const QString& line)
{
    static const QRegularExpression prefix(
        "^[IWEF](\\d{4})(\\d{2})(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})\\.(\\d{6}) ");
    const QRegularExpressionMatch match = prefix.match(line);
    if (!match.hasMatch())
        return -1;
    auto field = [&](int index) { return match.captured(index).toInt(); };
    const QDateTime local(QDate(field(1), field(2), field(3)), QTime(field(4), field(5), field(6)), Qt::LocalTime);
    // QDateTime supplies whole seconds and the microsecond field is added apart: .157610 becomes
    // 157610000 ns.
    return local.toMSecsSinceEpoch() * 1000000 + static_cast<std::int64_t>(field(7)) * 1000;
}
}

std::int64_t LoggedAt(const QString& log, const QString& marker, std::int64_t after)
{
    // The offset is sampled once per call and applied to earlier lines, so results hold only while
    // the wall clock has not been stepped since they were logged.
    const std::int64_t wallMinusMonotonic = Nanoseconds(CLOCK_REALTIME) - Nanoseconds(CLOCK_MONOTONIC);
    for (const QString& line : log.split('\n'))
    {
        if (!line.contains(marker))
            continue;
        const std::int64_t wall = WallTimeOf(line);
        if (wall >= 0 && wall - wallMinusMonotonic >= after)
            return wall - wallMinusMonotonic;
    }
    return -1;
}
}
