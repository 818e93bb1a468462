#pragma once

#include <QString>
#include <QtGlobal>

namespace Korvel::Util
{
// Units of FormatFileSize.
enum FileSizeUnit
{
    FileSizeAuto = 0,
    FileSizeBytes = 1,
    FileSizeKilobytes = 2,
    FileSizeMegabytes = 3,
    FileSizeGigabytes = 4,
    FileSizeTerabytes = 5,
};

// A size for people, e.g. "12.3 MB". `precision` is the number of decimals (-1: none for
// bytes, one for larger units); `unit` one of FileSizeUnit (0 picks the largest unit that
// keeps the number at 1 or more); `kiloSize` the bytes per kilobyte (1000 or 1024).
// The unit names are translated in the context "FileSize".
QString FormatFileSize(qint64 bytes, int precision = -1, int unit = FileSizeAuto, int kiloSize = 1024);
}
