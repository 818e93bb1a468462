#pragma once

#include "Korvel/Time/IClock.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTime>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::Util
{
std::string QStringToUtf8(const QString& text);
QString Utf8ToQString(const std::string& text);

std::vector<std::uint8_t> QByteArrayToVectorByte(const QByteArray& bytes);
QByteArray VectorByteToQByteArray(const std::vector<std::uint8_t>& bytes);

// "#RRGGBBAA", upper-case hex digits.
QString QColorRGBAToQString(const QColor& color);
// Reads "#RRGGBBAA" (and "#RRGGBB", opaque); an invalid colour for anything else.
QColor QColorRGBAFromQString(const QString& text);

// SHA-1 digest of the bytes, as 40 lower-case hex digits.
std::string SHA1(const std::string& bytes);

// Time since the epoch of the media clock as a time of day (wraps at 24 hours).
QTime AvTimeToQTime(const Korvel::avTime& time);
}
