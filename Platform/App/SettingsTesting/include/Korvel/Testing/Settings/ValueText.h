/*
 * Turns setting values into strings of a fixed form through a set of Text() overloads, chosen by
 * the static type of the argument. Compound forms are built from the simple ones, so an overload
 * has to stand below those it calls: the list of RecordTime items uses the single item, which uses
 * the forms for strings, numbers and optional actions.
 */
#pragma once

#include "Korvel/Rv/CaptureSettings/VideoCodecSettings.h"
#include "Korvel/Rv/Scheduler/RecordTime.h"

#include <QColor>
#include <QDateTime>
#include <QLocale>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <boost/optional.hpp>

#include <chrono>
#include <string>
#include <type_traits>
#include <vector>

namespace Korvel::Testing
{
// Short readable texts of setting values, for comparing notifications and readings in tables.
inline std::string Text(bool value)
{
    return value ? "true" : "false";
}

inline std::string Text(double value)
{
    // QString::number ignores the user's locale, so the decimal sign is a point on each machine.
    return QString::number(value, 'g', QLocale::FloatingPointShortest).toStdString();
}

template <class T, std::enable_if_t<std::is_integral<T>::value && !std::is_same<T, bool>::value, int> = 0>
std::string Text(T value)
{
    return std::to_string(value);
}

template <class T, std::enable_if_t<std::is_enum<T>::value, int> = 0>
std::string Text(T value)
{
    return std::to_string(static_cast<long long>(value));
}

inline std::string Text(const std::string& value)
{
    return "'" + value + "'";
}

// Without this overload a string literal would pick Text(bool), as a pointer converts to bool in
// preference to std::string, and the result would be true.
inline std::string Text(const char* value)
{
    return Text(std::string(value));
}

inline std::string Text(const QString& value)
{
    return Text(value.toStdString());
}

inline std::string Text(const QStringList& value)
{
    std::string text = "[";
    for (int index = 0; index < value.size(); ++index)
        text += (index ? "," : "") + Text(value[index]);
    return text + "]";
}

inline std::string Text(const QColor& value)
{
    return value.isValid() ? value.name(QColor::HexArgb).toStdString() : "invalid";
}

inline std::string Text(const QRect& value)
{
    return "rect(" + std::to_string(value.left()) + "," + std::to_string(value.top()) + "," +
           std::to_string(value.right()) + "," + std::to_string(value.bottom()) + ")";
}

inline std::string Text(const QSize& value)
{
    return std::to_string(value.width()) + "x" + std::to_string(value.height());
}

inline std::string Text(const QDateTime& value)
{
    // Times are shifted to UTC first, so equal instants from different time zones give equal text.
    return value.isValid() ? value.toUTC().toString(Qt::ISODateWithMs).toStdString() : "invalid";
}

inline std::string Text(std::chrono::microseconds value)
{
    return std::to_string(value.count()) + "us";
}

inline std::string Text(const boost::optional<Rv::PowerAction>& value)
{
    return value ? Text(*value) : "none";
}

inline std::string Text(const Rv::VideoCodecSettings& value)
{
    std::string text = "codec" + Text(value.GetCodecId()) + "/mode" + Text(value.GetBitrateMode()) + "/q" +
                       Text(value.GetQuality()) + "/bitrate" + Text(value.GetBitrate());
    // A pointer cast gives null for other codecs instead of throwing, and those get no preset
    // part.
    if (const auto* h264 = dynamic_cast<const Rv::CodecSettingsH264*>(&value))
        text += "/preset" + Text(h264->GetSpeedPreset());
    return text;
}

inline std::string Text(const Rv::RecordTime& value)
{
    // The start is the raw tick count since the epoch, in the unit of its clock's time point.
    return "{" + Text(value.title) + "," + std::to_string(value.start.time_since_epoch().count()) + "," +
           Text(value.duration) + "," + Text(value.displayNumber) + "," + Text(value.finishAction) + "}";
}

inline std::string Text(const std::vector<Rv::RecordTime>& value)
{
    std::string text = "[";
    for (std::size_t index = 0; index < value.size(); ++index)
        text += (index ? "," : "") + Text(value[index]);
    return text + "]";
}
}
