#include "Korvel/Rv/Scheduler/RecordTime.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace Korvel::Rv
{
namespace
{
const QString TitleField = QStringLiteral("title");
const QString StartField = QStringLiteral("start_us");
const QString DurationField = QStringLiteral("duration_us");
const QString DisplayField = QStringLiteral("display");
const QString FinishActionField = QStringLiteral("finish_action");

// JSON numbers are doubles, exact for whole numbers up to 2^53 (some 285 years of microseconds
// around the epoch); larger counts are refused rather than rounded.
constexpr double LargestExactInteger = 9007199254740992.0;

QJsonValue Int64ToJson(std::int64_t value)
{
    return static_cast<double>(value);
}

bool Int64FromJson(const QJsonValue& value, std::int64_t& result)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    if (std::floor(number) != number || std::fabs(number) > LargestExactInteger)
        return false;
    result = static_cast<std::int64_t>(number);
    return true;
}

bool Int32FromJson(const QJsonValue& value, std::int32_t& result)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    if (std::floor(number) != number || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
        return false;
    result = static_cast<std::int32_t>(number);
    return true;
}
}

bool operator==(const RecordTime& left, const RecordTime& right)
{
    return left.title == right.title && left.start == right.start && left.duration == right.duration &&
           left.displayNumber == right.displayNumber && left.finishAction == right.finishAction;
}

bool operator!=(const RecordTime& left, const RecordTime& right)
{
    return !(left == right);
}

std::string ScheduleToJson(const std::vector<RecordTime>& schedule)
{
    QJsonArray array;
    for (const RecordTime& record : schedule)
    {
        QJsonObject object;
        object.insert(TitleField, record.title);
        object.insert(StartField, Int64ToJson(record.start.time_since_epoch().count()));
        object.insert(DurationField, Int64ToJson(record.duration.count()));
        object.insert(DisplayField, record.displayNumber);
        object.insert(FinishActionField, static_cast<int>(record.finishAction));
        array.push_back(object);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString();
}

bool ScheduleFromJson(const std::string& text, std::vector<RecordTime>& schedule)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    std::vector<RecordTime> records;
    for (const QJsonValue& item : document.array())
    {
        if (!item.isObject())
            return false;
        const QJsonObject object = item.toObject();
        RecordTime record;
        std::int64_t start = 0;
        std::int64_t duration = 0;
        std::int32_t finishAction = 0;
        if (!object.value(TitleField).isString() || !Int64FromJson(object.value(StartField), start) ||
            !Int64FromJson(object.value(DurationField), duration) ||
            !Int32FromJson(object.value(DisplayField), record.displayNumber) ||
            !Int32FromJson(object.value(FinishActionField), finishAction))
            return false;
        record.title = object.value(TitleField).toString();
        record.start = Time::IClock::time_point(Time::IClock::duration(start));
        record.duration = std::chrono::microseconds(duration);
        record.finishAction = static_cast<PowerAction>(finishAction);
        records.push_back(record);
    }
    schedule = std::move(records);
    return true;
}
}
