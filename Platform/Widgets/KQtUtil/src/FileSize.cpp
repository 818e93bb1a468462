/*
 * Formats a byte count as a number and a translated unit, either the one asked for or the largest
 * that fits.
 */
#include "Korvel/Util/FileSize.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdlib>

namespace Korvel::Util
{
namespace
{
QString UnitName(int unit)
{
    switch (unit)
    {
    case FileSizeKilobytes:
        return QCoreApplication::translate("FileSize", "KB");
    case FileSizeMegabytes:
        return QCoreApplication::translate("FileSize", "MB");
    case FileSizeGigabytes:
        return QCoreApplication::translate("FileSize", "GB");
    case FileSizeTerabytes:
        return QCoreApplication::translate("FileSize", "TB");
    case FileSizeBytes:
    default:
        return QCoreApplication::translate("FileSize", "B");
    }
}
}

QString FormatFileSize(qint64 bytes, int precision, int unit, int kiloSize)
{
    // With a base of 1 the magnitude would never shrink, and every size from one byte up would end
    // in terabytes.
    const double kilo = kiloSize > 1 ? kiloSize : 1024;
    if (unit < FileSizeAuto || unit > FileSizeTerabytes)
        unit = FileSizeAuto;
    if (unit == FileSizeAuto)
    {
        // With base 1024, 1536 bytes take one step to 1.5 and give "1.5 KB". The magnitude is
        // absolute, so negative sizes scale alike.
        unit = FileSizeBytes;
        double magnitude = std::fabs(static_cast<double>(bytes));
        while (unit < FileSizeTerabytes && magnitude >= kilo)
        {
            magnitude /= kilo;
            ++unit;
        }
    }
    const double value = static_cast<double>(bytes) / std::pow(kilo, unit - FileSizeBytes);
    const int decimals = precision >= 0 ? precision : (unit == FileSizeBytes ? 0 : 1);
    return QStringLiteral("%1 %2").arg(QString::number(value, 'f', decimals), UnitName(unit));
}
}
