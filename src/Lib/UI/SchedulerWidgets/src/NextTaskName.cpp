#include "NextTaskName.h"

#include <boost/multiprecision/cpp_int.hpp>

namespace Korvel::Rv::Scheduler::UI
{
namespace
{
bool AllAsciiDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar character : text)
        if (character < QLatin1Char('0') || character > QLatin1Char('9'))
            return false;
    return true;
}
}

QString NextTaskName(const QString& prefix, const std::vector<RecordTime>& schedule)
{
    boost::multiprecision::cpp_int highest = 0;
    for (const RecordTime& record : schedule)
    {
        if (!record.title.startsWith(prefix, Qt::CaseSensitive))
            continue;
        QString number = record.title.mid(prefix.size());
        if (!AllAsciiDigits(number))
            continue;
        // Without its leading zeros: the integer type would read them as an octal mark.
        while (number.size() > 1 && number.startsWith(QLatin1Char('0')))
            number.remove(0, 1);
        const boost::multiprecision::cpp_int value(number.toStdString());
        if (value > highest)
            highest = value;
    }
    const boost::multiprecision::cpp_int next = highest + 1;
    return prefix + QString::fromStdString(next.str());
}
}
